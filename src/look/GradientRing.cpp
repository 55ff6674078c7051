#include "look/GradientRing.h"

#include <QPainter>
#include <QQuickWindow>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// The share of a pixel square on the inner side of a straight edge crossing it, for the larger and smaller
// of the edge normal's components (a >= b, a * a + b * b == 1) and the signed distance from the pixel's
// centre to the edge (positive inside). At a ring's radius the edge is straight to within a hundredth of a
// pixel across one pixel, so this is the area the antialiasing rasterizer fills.
inline float edgeCoverage(float a, float b, float inside)
{
    const float half = (a + b) / 2;
    if (inside >= half)
        return 1;
    if (inside <= -half)
        return 0;
    if (std::abs(inside) <= (a - b) / 2)
        return 0.5f + inside / a;
    const float corner = half - std::abs(inside);
    const float cornerArea = corner * corner / (2 * a * b);
    return inside > 0 ? 1 - cornerArea : cornerArea;
}

// A premultiplied pixel times a coverage of 0 to 255, rounded as the raster engine blends a span.
QRgb scaled(QRgb pixel, uint coverage)
{
    quint32 rb = (pixel & 0xff00ff) * coverage;
    quint32 ag = ((pixel >> 8) & 0xff00ff) * coverage;
    rb = (rb + ((rb >> 8) & 0xff00ff) + 0x800080) >> 8;
    ag = (ag + ((ag >> 8) & 0xff00ff) + 0x800080);
    return (rb & 0xff00ff) | (ag & 0xff00ff00);
}

} // namespace

GradientRing::GradientRing(QQuickItem *parent) : ImageNodeItem(parent)
{
    connect(this, &GradientRing::appearanceChanged, this, &GradientRing::redraw);
}

// Scaled as a painted item's picture is: unfiltered by the software renderer, filtered by the others, so the
// ring looks on each as it always has.
QSGTexture::Filtering GradientRing::filtering() const
{
    const bool software = window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    return software || !smooth() ? QSGTexture::Nearest : QSGTexture::Linear;
}

QLinearGradient GradientRing::gradient(QPointF start, QPointF end) const
{
    const auto atOpacity = [](QColor colour, qreal opacity) {
        if (opacity < 1)
            colour.setAlphaF(float(opacity));
        return colour;
    };
    QLinearGradient gradient(start, end);
    gradient.setColorAt(0, atOpacity(m_startColor, m_startOpacity));
    gradient.setColorAt(1, atOpacity(m_endColor, m_endOpacity));
    return gradient;
}

// The coverage of each pixel near the band comes from its distance to the centre, its colour from the
// gradient's own colours along the diagonal; only the band's pixels are touched, where a painter's stroke
// builds, strokes and rasterizes a curved path, several times the work for the same picture.
QImage GradientRing::image(qreal pixelRatio) const
{
    QImage image(qMax(1, qCeil(width() * pixelRatio)), qMax(1, qCeil(height() * pixelRatio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The circle's frame, in device pixels, centred on the item; the item reaches half a stroke beyond it on
    // every side.
    const qreal side = (qMin(width(), height()) - m_strokeWidth) * pixelRatio;
    if (m_strokeWidth <= 0 || side <= 0)
        return image;
    const QRectF frame(QPointF(width(), height()) * pixelRatio / 2 - QPointF(side, side) / 2,
                       QSizeF(side, side));

    // Colours by the sum of a pixel's column and row, the only thing the diagonal gradient's position depends
    // on: a strip painted by the gradient itself, set so that its pixel i falls where a pixel with x + y == i
    // falls on the diagonal.
    const qreal origin = frame.left() + frame.top() - 0.5;
    QImage colours(image.width() + image.height(), 1, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter strip(&colours);
        strip.setCompositionMode(QPainter::CompositionMode_Source);
        strip.fillRect(colours.rect(),
                       gradient(QPointF(origin, 0), QPointF(origin + frame.width() + frame.height(), 0)));
    }
    const float middle = float(side / 2);
    const float halfStroke = float(m_strokeWidth / 2 * pixelRatio);
    writeBand(image, float(frame.center().x()), float(frame.center().y()), middle - halfStroke,
              middle + halfStroke, reinterpret_cast<const QRgb *>(colours.constBits()));
    return image;
}

void GradientRing::writeBand(QImage &image, float cx, float cy, float inner, float outer, const QRgb *colour)
{
    // A pixel whose centre is further than half a diagonal from an edge is wholly on one side of it.
    constexpr float reach = 0.7072f;
    const float outerReach = (outer + reach) * (outer + reach);
    const float innerReach = inner > reach ? (inner - reach) * (inner - reach) : 0;
    // Between these (squared distances) a pixel is wholly inside the band.
    const float fullFrom = inner + reach > 0 ? (inner + reach) * (inner + reach) : 0;
    const float fullTo = outer > reach ? (outer - reach) * (outer - reach) : 0;
    // Half the width of a row's chord through a circle of this squared radius (-1: the row misses it).
    const auto halfChord = [](float radius2, float dy2) {
        return dy2 < radius2 ? std::sqrt(radius2 - dy2) : -1.f;
    };

    for (int y = 0; y < image.height(); ++y) {
        const float dy = y + 0.5f - cy;
        const float dy2 = dy * dy;
        if (dy2 >= outerReach)
            continue;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const QRgb *rowColour = colour + y;
        const float edge = halfChord(outerReach, dy2);
        const int first = std::max(0, int(std::floor(cx - edge - 0.5f)));
        const int last = std::min(image.width() - 1, int(std::ceil(cx + edge - 0.5f)));
        // Pixels whose centres lie within the full chord and outside the inner one are copied as they are.
        const float fullOuter = halfChord(fullTo, dy2);
        const float fullInner = std::max(0.f, halfChord(fullFrom, dy2));
        const float hole = halfChord(innerReach, dy2);
        for (int x = first; x <= last; ++x) {
            const float dx = x + 0.5f - cx;
            const float across = std::abs(dx);
            if (across < hole) { // on to the hole's far side
                x = std::max(x, int(std::ceil(cx + hole - 0.5f)) - 1);
                continue;
            }
            if (across >= fullInner && across <= fullOuter) {
                // the run of whole pixels up to the inner chord (left) or the full chord (right)
                const float runEnd = dx < 0 ? -fullInner : fullOuter;
                const int end = std::min(last, int(std::floor(cx + runEnd - 0.5f)));
                if (end >= x) {
                    std::copy(rowColour + x, rowColour + end + 1, line + x);
                    x = end;
                    continue;
                }
            }
            const float distance2 = dx * dx + dy2;
            if (distance2 >= outerReach || distance2 <= innerReach)
                continue;
            const float distance = std::sqrt(distance2);
            const float a = std::max(across, std::abs(dy)) / distance;
            const float b = std::min(across, std::abs(dy)) / distance;
            const float inside =
                edgeCoverage(a, b, outer - distance) + edgeCoverage(a, b, distance - inner) - 1;
            const int coverage = int(inside * 255 + 0.5f);
            if (coverage > 0)
                line[x] = coverage >= 255 ? rowColour[x] : scaled(rowColour[x], uint(coverage));
        }
    }
}
