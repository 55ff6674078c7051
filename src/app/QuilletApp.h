#pragma once

#include "app/AppDelegate.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class AppFlags;

// The application: its delegate, the splash timers and the decision of what the window's root shows.
class QuilletApp final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_DISABLE_COPY_MOVE(QuilletApp)
    Q_PROPERTY(bool hideSplashyView READ hideSplashyView NOTIFY rootScreenChanged)
    Q_PROPERTY(RootScreen rootScreen READ rootScreen NOTIFY rootScreenChanged)

public:
    enum RootScreen { Splash, Onboarding, ConMain, Main };
    Q_ENUM(RootScreen)

    static constexpr int trackingRepeatDelayMs = 700;

    explicit QuilletApp(AppFlags *flags, QObject *parent = nullptr);

    // The process's app, made on first use with the standard flags.
    static QuilletApp *instance();
    static QuilletApp *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] AppDelegate *delegate() { return &m_delegate; }
    [[nodiscard]] bool hideSplashyView() const { return m_hideSplashyView; }
    [[nodiscard]] RootScreen rootScreen() const { return m_rootScreen; }

    // The root's choice after the splash, from the flags as they are at this moment.
    [[nodiscard]] static RootScreen decideRoot(const AppFlags &flags);

    // Starts the splash timers, the splash to end after the given time; only the first call counts.
    Q_INVOKABLE void splashShown(int durationMs);
    // Ends the splash and takes the root decision once.
    void endSplash();

signals:
    void rootScreenChanged();

private:
    AppFlags *m_flags;
    AppDelegate m_delegate;
    bool m_splashShown = false;
    bool m_hideSplashyView = false;
    RootScreen m_rootScreen = Splash;
};
