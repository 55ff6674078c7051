#pragma once

#include <QCoreApplication>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

// Saves a PNG of the window afterMs after the event loop starts, then quits: exit code 0 when the file was
// written. Header-only, so the start-up benchmark's reference window takes its screenshot the very same way.
inline void scheduleScreenshot(QQuickWindow *window, const QString &file, int afterMs)
{
    QTimer::singleShot(afterMs, window, [window, file] {
        const bool saved = window->grabWindow().save(file, "PNG");
        if (!saved)
            std::fprintf(stderr, "Could not write the screenshot %s\n", qPrintable(file));
        QCoreApplication::exit(saved ? 0 : 1);
    });
}
