#include "app/QuilletApp.h"

#include "look/Fonts.h"
#include "platform/TrackingAuthorization.h"
#include "platform/UserDefaults.h"

#include <QJSEngine>
#include <QTimer>

QuilletApp::QuilletApp(UserDefaults *defaults, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_delegate(defaults)
{
}

QuilletApp *QuilletApp::instance()
{
    static QuilletApp *app = new QuilletApp(UserDefaults::standard());
    return app;
}

QuilletApp *QuilletApp::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QuilletApp::RootScreen QuilletApp::decideRoot(const UserDefaults &defaults)
{
    if (defaults.boolForKey(UserDefaults::conKey))
        return ConMain;
    if (defaults.boolForKey(UserDefaults::showContentViewKey))
        return defaults.boolForKey(UserDefaults::conKey)
                   ? ConMain
                   : Main; // read again: the flag may have changed meanwhile
    return Onboarding;
}

void QuilletApp::splashShown(int durationMs)
{
    if (m_splashShown)
        return;
    m_splashShown = true;
    QTimer::singleShot(trackingRepeatDelayMs, Qt::PreciseTimer, this,
                       [] { TrackingAuthorization::requestAuthorization({}); });
    QTimer::singleShot(durationMs, Qt::PreciseTimer, this, &QuilletApp::endSplash);
}

void QuilletApp::endSplash()
{
    if (m_hideSplashyView)
        return;
    m_hideSplashyView = true;
    // the splash draws no text; every screen after it does
    loadFontDatabase();
    m_rootScreen = decideRoot(*m_defaults);
    emit rootScreenChanged();
}
