#pragma once

#include "look/ImageNodeItem.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QtQml/qqmlregistration.h>

// The outline of a circle, stroked with a linear gradient from the top-leading to the bottom-trailing corner
// of the circle's frame. The stroke is centred on the circle: the item is the frame plus half a stroke all
// round; in an item that is not square the circle sits in the middle of the shorter side. Each end's colour
// is drawn at its own opacity (1 keeps the colour's own alpha).
//
// The ring is written into an image once, at the item's size in device pixels, and handed to the scene graph
// as a texture: no painter, no paint engine and no second copy, whichever backend draws the window.
class GradientRing : public ImageNodeItem
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GradientRing)
    QML_ELEMENT
    Q_PROPERTY(qreal strokeWidth MEMBER m_strokeWidth NOTIFY appearanceChanged)
    Q_PROPERTY(QColor startColor MEMBER m_startColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor endColor MEMBER m_endColor NOTIFY appearanceChanged)
    Q_PROPERTY(qreal startOpacity MEMBER m_startOpacity NOTIFY appearanceChanged)
    Q_PROPERTY(qreal endOpacity MEMBER m_endOpacity NOTIFY appearanceChanged)

public:
    explicit GradientRing(QQuickItem *parent = nullptr);

    // The ring at the item's size times `pixelRatio`, premultiplied, transparent around and inside it.
    [[nodiscard]] QImage image(qreal pixelRatio) const;

signals:
    void appearanceChanged();

protected:
    [[nodiscard]] QImage makeImage(qreal pixelRatio) override { return image(pixelRatio); }
    [[nodiscard]] QSGTexture::Filtering filtering() const override;

private:
    [[nodiscard]] QLinearGradient gradient(QPointF start, QPointF end) const;
    static void writeBand(QImage &image, float cx, float cy, float inner, float outer, const QRgb *colour);

    qreal m_strokeWidth = 1;
    QColor m_startColor;
    QColor m_endColor;
    qreal m_startOpacity = 1;
    qreal m_endOpacity = 1;
};
