#include "look/GradientRing.h"

#include <QLinearGradient>
#include <QPainter>

GradientRing::GradientRing(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &GradientRing::appearanceChanged, this, [this] { update(); });
}

void GradientRing::paint(QPainter *painter)
{
    // The item reaches half a stroke beyond the circle's frame on every side.
    const qreal overhang = m_strokeWidth / 2;
    const QRectF circle = boundingRect().adjusted(overhang, overhang, -overhang, -overhang);
    QLinearGradient gradient(circle.topLeft(), circle.bottomRight());
    gradient.setColorAt(0, m_startColor);
    gradient.setColorAt(1, m_endColor);
    QPen pen(QBrush(gradient), m_strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(circle);
}
