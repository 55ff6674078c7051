/*
 * Holds the process's app object, which QML reaches as a singleton, and runs the splash. The first
 * splashShown call starts one timer that asks for tracking authorization and another that ends the
 * splash. Ending the splash loads the fonts, chooses the root screen from the flags and announces
 * both properties through rootScreenChanged.
 */
#include "app/QuilletApp.h"

#include "look/Fonts.h"
#include "platform/AppFlags.h"
#include "platform/AppOwned.h"
#include "platform/TrackingAuthorization.h"

#include <QJSEngine>
#include <QTimer>

QuilletApp::QuilletApp(AppFlags *flags, QObject *parent) : QObject(parent), m_flags(flags), m_delegate(flags)
{
}

QuilletApp *QuilletApp::instance()
{
    return appOwned<QuilletApp>([] { return new QuilletApp(AppFlags::standard()); });
}

QuilletApp *QuilletApp::create(QQmlEngine *, QJSEngine *)
{
    // Marks the object as C++-owned so the QML engine never deletes the shared instance when it
    // lets go of the singleton.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QuilletApp::RootScreen QuilletApp::decideRoot(const AppFlags &flags)
{
    if (flags.con())
        return ConMain;
    if (flags.onboardingDone())
        return flags.con() ? ConMain : Main; // read again: the flag may have changed meanwhile
    return Onboarding;
}

void QuilletApp::splashShown(int durationMs)
{
    // A second report of the splash, such as from a reloaded screen, starts no second pair of
    // timers.
    if (m_splashShown)
        return;
    m_splashShown = true;
    // Fires 700 ms after the first call whatever durationMs is, so it can come before or after the
    // splash ends.
    QTimer::singleShot(trackingRepeatDelayMs, Qt::PreciseTimer, this,
                       [] { TrackingAuthorization::requestAuthorization({}); });
    QTimer::singleShot(durationMs, Qt::PreciseTimer, this, &QuilletApp::endSplash);
}

void QuilletApp::endSplash()
{
    // Only the first end counts, so the root chosen then stays.
    if (m_hideSplashyView)
        return;
    m_hideSplashyView = true;
    // the splash draws no text; every screen after it does
    loadFontDatabase();
    // The root is chosen only after the fonts are loaded, and the one signal then refreshes both
    // hideSplashyView and rootScreen.
    m_rootScreen = decideRoot(*m_flags);
    emit rootScreenChanged();
}
