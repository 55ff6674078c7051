#include "app/diagnostics/IdleHeapTrim.h"

#include <QQuickWindow>
#include <QTimer>

#include <chrono>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void trimHeapWhenIdle(QQuickWindow *window)
{
#if defined(__GLIBC__)
    auto *idle = new QTimer(window);
    idle->setSingleShot(true);
    idle->setInterval(std::chrono::seconds(1));
    QObject::connect(idle, &QTimer::timeout, idle, [] { malloc_trim(0); });
    // each frame starts the second again, so an animation is never interrupted by a trim
    QObject::connect(window, &QQuickWindow::frameSwapped, idle, qOverload<>(&QTimer::start));
#else
    Q_UNUSED(window);
#endif
}
