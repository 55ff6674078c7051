#pragma once

#include <QCoreApplication>
#include <QQuickWindow>

#include <chrono>
#include <cstdio>
#include <ctime>

// For the start-up benchmark: prints the wall clock of the window's first frame ("first-frame-ns N") and the
// processor time the process had used by then, all threads together ("first-frame-cpu-ns N"), then quits.
// Processor time hardly depends on what else the machine runs, so it backs the wall-clock figure on a busy
// machine. Header-only, so the benchmark's reference window uses the very same report without linking the
// app.
inline void reportFirstFrame(QQuickWindow *window)
{
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            timespec cpu{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
            std::printf("first-frame-ns %lld\nfirst-frame-cpu-ns %lld\n",
                        static_cast<long long>(std::chrono::nanoseconds(now).count()),
                        static_cast<long long>(cpu.tv_sec) * 1'000'000'000LL + cpu.tv_nsec);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
}
