#pragma once

class QGuiApplication;

// Inter as the app's font; colour emoji and the icon font come from the system's fonts.
void installAppFonts(QGuiApplication &app);
