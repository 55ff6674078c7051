#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The outline of a circle, stroked with a linear gradient from the top-leading to the bottom-trailing corner
// of the circle's frame. The stroke is centred on the circle: the item is the frame plus half a stroke all
// round. Each end's colour is drawn at its own opacity (1 keeps the colour's own alpha).
class GradientRing : public QQuickPaintedItem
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
    void paint(QPainter *painter) override;

signals:
    void appearanceChanged();

private:
    [[nodiscard]] QRectF circle() const;
    [[nodiscard]] QLinearGradient gradient(QPointF start, QPointF end) const;
    void stroke(QPainter *painter) const;
    [[nodiscard]] bool paintPixels(QPainter *painter) const;
    static void writeBand(QImage &image, float cx, float cy, float inner, float outer, const QRgb *colour);

    qreal m_strokeWidth = 1;
    QColor m_startColor;
    QColor m_endColor;
    qreal m_startOpacity = 1;
    qreal m_endOpacity = 1;
};
