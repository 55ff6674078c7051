/*
 * Gives the theme's colour helpers and the qrc addresses of its picture assets. Only grayAt reads
 * the object; the other methods use their arguments alone.
 */
#include "look/Theme.h"

Theme::Theme(QObject *parent) : QObject(parent) {}

QColor Theme::grayAt(qreal opacity) const
{
    return withOpacity(m_gray, opacity);
}

QColor Theme::withOpacity(const QColor &colour, qreal opacity)
{
    // Only alpha changes: an opacity of 0.5 on the gray keeps its red, green and blue at half
    // alpha.
    return QColor::fromRgbF(colour.redF(), colour.greenF(), colour.blueF(), float(opacity));
}

QUrl Theme::asset(const QString &name)
{
    return QUrl(QStringLiteral("qrc:/Quillet/look/assets/") + name + QStringLiteral(".svg"));
}

QUrl Theme::rasterAsset(const QString &name)
{
    return QUrl(QStringLiteral("qrc:/Quillet/look/assets/") + name + QStringLiteral(".png"));
}
