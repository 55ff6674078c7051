#pragma once

#include "app/LaunchOptions.h"

#include <QQmlApplicationEngine>
#include <QTranslator>

class QQuickWindow;

// Everything the windowed app does between the application object and its event loop: names, translation,
// fonts, the launch steps, the one engine with the root window, and what the command line asked for.
// main() starts the app through it, and so do the whole-app tests, so they start exactly this app.
class AppLaunch final
{
public:
    explicit AppLaunch(const LaunchOptions &options);
    Q_DISABLE_COPY_MOVE(AppLaunch)

    // The root window; null when the root screen could not be loaded.
    [[nodiscard]] QQuickWindow *window() const { return m_window; }

private:
    void loadWindow();
    void followOptions(const LaunchOptions &options);

    QTranslator m_translator;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};
