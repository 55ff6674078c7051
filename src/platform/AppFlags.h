#pragma once

#include <QObject>
#include <QSettings>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The app's two persistent flags and the folder it remembers, kept in the settings file. A flag that was
// never set reads as false. Every change is written at once, so it survives a crash right after it.
class AppFlags final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_DISABLE_COPY_MOVE(AppFlags)

public:
    explicit AppFlags(const QString &filePath, QObject *parent = nullptr);

    // The process-wide flags, in the settings file of AppConfig::settingsFilePath().
    static AppFlags *standard();
    static AppFlags *create(QQmlEngine *, QJSEngine *);

    // The menu variant, as the remote configuration last gave it. Read afresh at each call: screens read it
    // when they come into view.
    [[nodiscard]] Q_INVOKABLE bool con() const;
    Q_INVOKABLE void setCon(bool con);
    // The remote configuration gave no answer on the variant: the flag goes, and reads as false.
    Q_INVOKABLE void forgetCon();

    // The onboarding has been finished once.
    [[nodiscard]] Q_INVOKABLE bool onboardingDone() const;
    Q_INVOKABLE void setOnboardingDone(bool done);

    // The folder a video was last saved into; empty when none was.
    [[nodiscard]] QString saveFolder() const;
    void setSaveFolder(const QString &folder);

private:
    void write(const QString &key, const QVariant &value);

    QSettings m_settings;
};
