#pragma once

#include <QStringList>
#include <QUrl>

#include <optional>

// What the command line asks the windowed app to do.
struct LaunchOptions
{
    QString screenshotFile;       // --screenshot FILE: render the window to this PNG and quit
    int screenshotAfterMs = 1000; // --screenshot-after MS
    QUrl openedUrl;               // a URL given as the only argument: the platform's open-URL call
    QString error;                // set when the arguments make no sense

    [[nodiscard]] static LaunchOptions parse(const QStringList &arguments);
};
