#pragma once

#include <QUrl>

// The app's one test for "an address a request may go to": http or https, with a host. QtCore only, so the
// parsers of outside answers use it too.
[[nodiscard]] inline bool isWebAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
