#pragma once

class QGuiApplication;

// Inter as the app's font; colour emoji and the icon font come from the system's fonts.
void installAppFonts(QGuiApplication &app);

// Reads the system's font list now, before the first screen with text, and takes the icon font from its
// TrueType file when the system has one. Debian installs the icon font three times (TrueType, WOFF, WOFF2)
// under one name, and the list's order made the WOFF2 file the one drawn: every launch then unpacked it into
// 350 KB of memory, taking about 5 ms at the first icon. The TrueType file is mapped from disk instead.
// Returns whether that file was found and taken; without a GUI application it does nothing.
bool loadFontDatabase();
