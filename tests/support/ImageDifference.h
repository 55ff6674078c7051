#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

// The first pixel whose colour differs from the expected picture's by more than `tolerance` levels in any
// channel, described for a test message; empty when every pixel is within it. Both pictures are the same size.
inline QString firstPixelOffBy(const QImage &shown, const QImage &expected, int tolerance)
{
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
            const int off = qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))), qAbs(qBlue(a) - qBlue(b)));
            if (off > tolerance)
                return QStringLiteral("pixel %1,%2 is off by %3").arg(x).arg(y).arg(off);
        }
    }
    return {};
}
