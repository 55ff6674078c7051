#pragma once

#include <QObject>
#include <QSettings>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Small persistent key-value store for the app's flags and the few things it remembers. A missing key reads
// as false, or as an empty text.
class UserDefaults final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_DISABLE_COPY_MOVE(UserDefaults)

public:
    // The keys of the app's two flags.
    static inline const QString conKey = QStringLiteral("con");
    static inline const QString showContentViewKey = QStringLiteral("showContentView");
    // The folder a video was last saved into.
    static inline const QString saveFolderKey = QStringLiteral("saveFolder");

    explicit UserDefaults(const QString &filePath, QObject *parent = nullptr);

    // The process-wide store, in the settings file of AppConfig::settingsFilePath().
    static UserDefaults *standard();
    static UserDefaults *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] Q_INVOKABLE bool boolForKey(const QString &key) const;
    [[nodiscard]] Q_INVOKABLE bool contains(const QString &key) const;
    Q_INVOKABLE void setBool(const QString &key, bool value);
    [[nodiscard]] QString stringForKey(const QString &key) const;
    void setString(const QString &key, const QString &value);
    Q_INVOKABLE void removeObject(const QString &key);

private:
    QSettings m_settings;
};
