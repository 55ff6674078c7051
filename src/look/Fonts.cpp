#include "look/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStandardPaths>

void installAppFonts(QGuiApplication &app)
{
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(16);
    app.setFont(font);
}

bool loadFontDatabase()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false; // no fonts without a GUI
    static const bool taken = [] {
        // A font added before the list is read loses to the system's own copies read after it; added after, it wins.
        QFontDatabase::families();
        const QString file = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation,
            QStringLiteral("fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
        return !file.isEmpty() && QFontDatabase::addApplicationFont(file) >= 0;
    }();
    return taken;
}
