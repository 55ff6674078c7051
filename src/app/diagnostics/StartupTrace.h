#pragma once

#include <QtGlobal>

#include <chrono>
#include <cstdio>

// Marks on the road from main to the first frame, for finding where start-up time goes. Each mark prints
// "startup-trace STEP WALL_NS" to stderr when QUILLET_STARTUP_TRACE is set, and costs nothing otherwise.
// Wall-clock nanoseconds (not a monotonic clock) so that a script can set them against the moment it
// started the process; bench/startup-trace.py turns them into a cost per step.
namespace StartupTrace {

[[nodiscard]] inline bool enabled()
{
    static const bool on = qEnvironmentVariableIsSet("QUILLET_STARTUP_TRACE");
    return on;
}

// The step that has just ended, named in one word or a few joined by dashes.
inline void mark(const char *step)
{
    if (!enabled())
        return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "startup-trace %s %lld\n", step,
                 static_cast<long long>(std::chrono::nanoseconds(now).count()));
}

} // namespace StartupTrace
