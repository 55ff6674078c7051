#include "saving/download/SpeedFloor.h"

namespace {

// Samples per window: enough for the average to follow the window closely, few enough to keep it small.
constexpr int samplesPerWindow = 32;

} // namespace

SpeedFloor::SpeedFloor(qint64 bytesPerSecond, std::chrono::milliseconds window)
    : m_bytesPerSecond(bytesPerSecond), m_window(window)
{
}

bool SpeedFloor::tooSlow(Clock::time_point now, qint64 received)
{
    using std::chrono::milliseconds;
    if (m_bytesPerSecond <= 0 || m_window <= milliseconds::zero())
        return false;
    const auto step = qMax(milliseconds(1), m_window / samplesPerWindow);
    if (m_samples.empty() || now - m_samples.back().at >= step)
        m_samples.push_back({now, received});
    while (m_samples.size() >= 2 && m_samples[1].at <= now - m_window)
        m_samples.pop_front();
    const Sample &oldest = m_samples.front();
    const auto span = std::chrono::duration_cast<milliseconds>(now - oldest.at);
    if (span < m_window)
        return false; // not a whole window yet
    // In doubles: a high rate times a long window would overflow whole numbers.
    return double(received - oldest.received) * 1000.0 < double(m_bytesPerSecond) * double(span.count());
}
