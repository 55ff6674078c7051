#include "look/Fonts.h"

#include <QFont>
#include <QGuiApplication>

void installAppFonts(QGuiApplication &app)
{
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(16);
    app.setFont(font);
}
