/*
 * Renders a SaveProgress as the line a user reads, joining the percentage, the sizes in mebibytes
 * with one decimal, the rate and the time left, and formats durations in seconds, minutes or
 * hours.
 */
#include "saving/job/SaveProgress.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace {

constexpr double megabyte = 1024.0 * 1024.0;
// Below this a rate reads as "0.0 MB/s" and a time left means nothing: neither is shown.
constexpr double minimumRate = 1024.0;

QString tr(const char *text)
{
    return QCoreApplication::translate("SaveProgress", text);
}

QString megabytes(qint64 bytes)
{
    return QString::number(bytes / megabyte, 'f', 1);
}

} // namespace

QString SaveProgress::duration(qint64 seconds)
{
    if (seconds < 60)
        return tr("%1 s").arg(seconds);
    // Rounds to the nearest minute: 89 s gives 1 min, 90 s gives 2 min, and 3599 s gives "1 h 0
    // min".
    const qint64 minutes = (seconds + 30) / 60;
    if (minutes < 60)
        return tr("%1 min").arg(minutes);
    return tr("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
}

QString SaveProgress::text() const
{
    QStringList parts;
    if (sizeKnown()) {
        // Truncated, not rounded: a fraction of 0.999 shows as 99%.
        parts << tr("%1%").arg(int(fraction() * 100));
        parts << tr("%1 of %2 MB").arg(megabytes(received), megabytes(total));
    } else {
        parts << tr("%1 MB").arg(megabytes(received));
    }
    // Below 1024 B/s neither the rate nor the time left is shown.
    if (bytesPerSecond >= minimumRate) {
        parts << tr("%1 MB/s").arg(QString::number(bytesPerSecond / megabyte, 'f', 1));
        // The time left is rounded up to whole seconds and is omitted once received reaches total.
        if (sizeKnown() && received < total)
            parts << tr("%1 left").arg(duration(qint64(std::ceil((total - received) / bytesPerSecond))));
    }
    return parts.join(QStringLiteral(" · "));
}
