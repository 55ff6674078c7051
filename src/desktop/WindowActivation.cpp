#include "desktop/WindowActivation.h"

#include <QGuiApplication>
#include <QWindow>

void bringToFront(QWindow *window, const QString &activationToken)
{
    if (!window)
        return;
    // Qt's Wayland window reads the token from here when it asks for the focus, and then forgets it.
    if (!activationToken.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->setVisible(true);
    window->requestActivate();
}
