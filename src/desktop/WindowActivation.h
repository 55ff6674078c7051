#pragma once

#include <QString>

class QWindow;

// Brings the window to the front as far as the desktop lets an app: shown, out of the minimised state and
// asked for the focus, which window managers answer by raising it too. On Wayland a window takes the focus
// only with the activation token the launcher or the notification gave for it; X11 window managers decide by
// themselves.
void bringToFront(QWindow *window, const QString &activationToken);
