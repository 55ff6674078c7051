#pragma once

#include <QCoreApplication>
#include <QQuickWindow>

#include <chrono>
#include <cstdio>

// For the start-up benchmark: prints the wall clock of the window's first frame ("first-frame-ns N"), then
// quits. Header-only, so the benchmark's reference window uses the very same report without linking the app.
inline void reportFirstFrame(QQuickWindow *window)
{
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf("first-frame-ns %lld\n",
                        static_cast<long long>(std::chrono::nanoseconds(now).count()));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
}
