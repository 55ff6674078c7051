/*
 * Wraps one INI-format QSettings file as a key-value store. The standard instance is made once,
 * never deleted, and shared with QML, and every write is synced to disk at once.
 */
#include "platform/UserDefaults.h"

#include "config/AppConfig.h"

#include <QJSEngine>

UserDefaults::UserDefaults(const QString &filePath, QObject *parent)
    : QObject(parent), m_settings(filePath, QSettings::IniFormat)
{
}

UserDefaults *UserDefaults::standard()
{
    static UserDefaults *instance = new UserDefaults(AppConfig::settingsFilePath());
    return instance;
}

UserDefaults *UserDefaults::create(QQmlEngine *, QJSEngine *)
{
    UserDefaults *defaults = standard();
    // C++ ownership keeps the QML engine from deleting the process-wide store.
    QJSEngine::setObjectOwnership(defaults, QJSEngine::CppOwnership);
    return defaults;
}

bool UserDefaults::boolForKey(const QString &key) const
{
    // The default of false covers a missing key; a stored value is converted through
    // QVariant::toBool.
    return m_settings.value(key, false).toBool();
}

bool UserDefaults::contains(const QString &key) const
{
    return m_settings.contains(key);
}

void UserDefaults::setBool(const QString &key, bool value)
{
    m_settings.setValue(key, value);
    m_settings.sync(); // flags must survive a crash right after they are set
}

QString UserDefaults::stringForKey(const QString &key) const
{
    // A missing key gives an invalid QVariant, which converts to an empty string.
    return m_settings.value(key).toString();
}

void UserDefaults::setString(const QString &key, const QString &value)
{
    m_settings.setValue(key, value);
    m_settings.sync();
}

void UserDefaults::removeObject(const QString &key)
{
    // Removing a key that is not there changes nothing; the sync still runs.
    m_settings.remove(key);
    m_settings.sync();
}
