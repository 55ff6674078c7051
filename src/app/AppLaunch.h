#pragma once

#include "app/LaunchOptions.h"
#include "desktop/DesktopSession.h"

#include <QQmlApplicationEngine>
#include <QTranslator>

#include <optional>

class QQuickWindow;

// Everything the windowed app does between the application object and its event loop: names, the one window
// per store (a later start hands its request to the running app instead), translation, fonts, the launch
// steps, the one engine with the root window, and what the command line asked for. main() starts the app
// through it, and so do the whole-app tests, so they start exactly this app.
class AppLaunch final
{
public:
    explicit AppLaunch(const LaunchOptions &options);
    Q_DISABLE_COPY_MOVE(AppLaunch)

    // Set when the app was running already and took this start's request: the exit code; there is no window.
    [[nodiscard]] std::optional<int> handedOver() const { return m_handedOver; }
    // The root window; null when the root screen could not be loaded (or the request was handed over).
    [[nodiscard]] QQuickWindow *window() const { return m_window; }

private:
    void loadWindow();
    void followOptions(const LaunchOptions &options);

    DesktopSession m_session;
    std::optional<int> m_handedOver;
    QTranslator m_translator;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
};
