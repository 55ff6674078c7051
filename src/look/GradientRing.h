#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The outline of a circle, stroked with a linear gradient from the top-leading to the bottom-trailing corner
// of the circle's frame. The stroke is centred on the circle: the item is the frame plus half a stroke all
// round.
class GradientRing : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal strokeWidth MEMBER m_strokeWidth NOTIFY appearanceChanged)
    Q_PROPERTY(QColor startColor MEMBER m_startColor NOTIFY appearanceChanged)
    Q_PROPERTY(QColor endColor MEMBER m_endColor NOTIFY appearanceChanged)

public:
    explicit GradientRing(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

signals:
    void appearanceChanged();

private:
    qreal m_strokeWidth = 1;
    QColor m_startColor;
    QColor m_endColor;
};
