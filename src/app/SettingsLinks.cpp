/*
 * Backs the settings banners. It builds mailto links to support and hands them, or the configured
 * terms, privacy and how-to pages, to the system's URL opener. The store page link passes straight
 * through to QML as a constant property.
 */
#include "app/SettingsLinks.h"

#include "config/AppConfig.h"
#include "platform/AppFlags.h"
#include "platform/SystemServices.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Everything but letters, digits and these is escaped, as in a URL path.
const QByteArray pathAllowed = QByteArrayLiteral("!$&'()*+,-./:;=_~@");

QString encodeForPath(const QString &text)
{
    // Letters, digits and the listed characters stay as they are, and everything else is escaped
    // as UTF-8 bytes: "Help me?" becomes "Help%20me%3F".
    return QString::fromLatin1(QUrl::toPercentEncoding(text, pathAllowed));
}

} // namespace

SettingsLinks::SettingsLinks(QObject *parent) : QObject(parent) {}

QUrl SettingsLinks::supportMailUrl(const QString &address, const QString &subject, const QString &body)
{
    // Only subject and body are encoded; the address goes in as given.
    const QString text = QStringLiteral("mailto:") + address + QStringLiteral("?subject=") +
                         encodeForPath(subject) + QStringLiteral("&body=") + encodeForPath(body);
    // StrictMode makes a stray character in the address yield an invalid URL instead of one that
    // is quietly repaired.
    return QUrl(text, QUrl::StrictMode);
}

void SettingsLinks::composeSupportMail(const QString &address, const QString &subject, const QString &body)
{
    const QUrl url = supportMailUrl(address, subject, body);
    // Nothing is opened and nothing is reported for an invalid link.
    if (!url.isValid())
        return;
    // The zero-delay timer on the application object opens the URL from the event loop after the
    // caller returns; the lambda keeps its own copy of the URL.
    QTimer::singleShot(0, QCoreApplication::instance(), [url] { SystemServices::shared()->openUrl(url); });
}

void SettingsLinks::contactSupport() const
{
    // An empty body still leaves "&body=" at the end of the link.
    composeSupportMail(AppConfig::supportEmail(), QStringLiteral("I need some help with your app"),
                       QString());
}

void SettingsLinks::openTerms() const
{
    SystemServices::shared()->openUrl(QUrl(AppConfig::termsUrl()));
}

void SettingsLinks::openPrivacy() const
{
    SystemServices::shared()->openUrl(QUrl(AppConfig::privacyUrl()));
}

void SettingsLinks::openHowTo() const
{
    // The flag is read at each tap, so a change takes effect without a restart.
    if (AppFlags::standard()->con())
        composeSupportMail(AppConfig::supportEmail(), QStringLiteral("How to Use Your App?"), QString());
    else
        SystemServices::shared()->openUrl(QUrl(AppConfig::howToUrl()));
}

QString SettingsLinks::storePageLink() const
{
    return AppConfig::storePageUrl();
}
