#pragma once

#include <QtGlobal>

#include <chrono>
#include <deque>

// The lowest rate a transfer may keep, averaged over a window. A host that trickles (a byte now and then,
// so that an idle time-out never trips) fails once a whole window brought less than the rate asks for.
class SpeedFloor final
{
public:
    using Clock = std::chrono::steady_clock;

    // A rate or window of 0: no floor.
    SpeedFloor(qint64 bytesPerSecond, std::chrono::milliseconds window);

    // Notes that `received` bytes in all have arrived by `now`; true when the last whole window brought less
    // than the rate.
    [[nodiscard]] bool tooSlow(Clock::time_point now, qint64 received);

    [[nodiscard]] qint64 bytesPerSecond() const { return m_bytesPerSecond; }
    [[nodiscard]] std::chrono::milliseconds window() const { return m_window; }

private:
    struct Sample
    {
        Clock::time_point at;
        qint64 received;
    };

    qint64 m_bytesPerSecond;
    std::chrono::milliseconds m_window;
    std::deque<Sample> m_samples; // a few per window, the oldest at or just before its start
};
