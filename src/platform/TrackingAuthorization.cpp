/*
 * Answers a tracking request with the configured status, counts each request for the process, and
 * delivers the answer on a later turn of the event loop.
 */
#include "platform/TrackingAuthorization.h"

#include "config/AppConfig.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
int s_requestCount = 0;
}

void TrackingAuthorization::requestAuthorization(std::function<void(int status)> completion)
{
    ++s_requestCount;
    const int status = AppConfig::trackingStatus();
    // The zero-delay timer runs the callback only after requestAuthorization has returned, never
    // inside it.
    QTimer::singleShot(0, QCoreApplication::instance(), [completion = std::move(completion), status] {
        if (completion)
            completion(status);
    });
}

int TrackingAuthorization::requestCount()
{
    return s_requestCount;
}
