#pragma once

#include <QString>

// How far a download is, as a person reads it: "27% · 12.3 of 45.6 MB · 3.4 MB/s · 9 s left" when the size is
// known, "12.3 MB · 3.4 MB/s" when it is not.
struct SaveProgress
{
    qint64 received = 0;
    qint64 total = -1;         // -1 while unknown
    double bytesPerSecond = 0; // 0 until measured

    [[nodiscard]] bool sizeKnown() const { return total > 0; }
    [[nodiscard]] double fraction() const
    {
        return sizeKnown() ? qMin(1.0, double(received) / double(total)) : 0;
    }
    [[nodiscard]] QString text() const;

    // "9 s", "4 min", "1 h 5 min"
    [[nodiscard]] static QString duration(qint64 seconds);
};
