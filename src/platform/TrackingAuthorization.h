#pragma once

#include <functional>

// Answers the tracking-authorisation status. The desktop has no system prompt, so the answer is the
// configured status (QUILLET_TRACKING_STATUS, default 0 = not determined), delivered asynchronously like a
// real prompt.
class TrackingAuthorization final
{
public:
    enum Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    static void requestAuthorization(std::function<void(int status)> completion);

    // Authorised, and any status the platform may add above it.
    [[nodiscard]] static bool isAuthorized(int status) { return status >= Authorized; }

    // How many requests this process made; the start-up flow makes two.
    [[nodiscard]] static int requestCount();
};
