/*
 * Reads and writes the app's flags and its saved folder through one QSettings object on an INI
 * file. Every setter goes through write, which syncs at once. The process-wide instance is owned
 * by the application object, and QML gets that same instance.
 */
#include "platform/AppFlags.h"

#include "config/AppConfig.h"
#include "platform/AppOwned.h"

#include <QJSEngine>

namespace {

// The keys in the settings file; other versions of the app read the same file.
const QString conKey = QStringLiteral("con");
// The stored name differs from the property's name. Renaming it would make a finished onboarding
// read as false again.
const QString onboardingDoneKey = QStringLiteral("showContentView");
const QString saveFolderKey = QStringLiteral("saveFolder");

} // namespace

AppFlags::AppFlags(const QString &filePath, QObject *parent)
    : QObject(parent), m_settings(filePath, QSettings::IniFormat)
{
}

AppFlags *AppFlags::standard()
{
    return appOwned<AppFlags>([] { return new AppFlags(AppConfig::settingsFilePath()); });
}

AppFlags *AppFlags::create(QQmlEngine *, QJSEngine *)
{
    AppFlags *flags = standard();
    // C++ ownership keeps the QML engine from deleting the shared instance, which the application
    // object owns.
    QJSEngine::setObjectOwnership(flags, QJSEngine::CppOwnership);
    return flags;
}

bool AppFlags::con() const
{
    return m_settings.value(conKey, false).toBool();
}

void AppFlags::setCon(bool con)
{
    write(conKey, con);
}

void AppFlags::forgetCon()
{
    m_settings.remove(conKey);
    // Synced at once, like write, so the removal also survives a crash.
    m_settings.sync();
}

bool AppFlags::onboardingDone() const
{
    return m_settings.value(onboardingDoneKey, false).toBool();
}

void AppFlags::setOnboardingDone(bool done)
{
    write(onboardingDoneKey, done);
}

QString AppFlags::saveFolder() const
{
    return m_settings.value(saveFolderKey).toString();
}

void AppFlags::setSaveFolder(const QString &folder)
{
    write(saveFolderKey, folder);
}

void AppFlags::write(const QString &key, const QVariant &value)
{
    m_settings.setValue(key, value);
    m_settings.sync();
}
