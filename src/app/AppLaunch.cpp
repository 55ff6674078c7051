/*
 * Starts the app in order. When m_session.handOff reports the options handed over, the constructor
 * stops there; otherwise it installs translation and fonts, runs the delegate's launch steps,
 * loads the main window and, with a window, clears stale downloads, trims the heap when idle and
 * applies the options.
 */
#include "app/AppLaunch.h"

#include "app/QuilletApp.h"
#include "app/diagnostics/FirstFrameReport.h"
#include "app/diagnostics/IdleHeapTrim.h"
#include "app/diagnostics/StartupTrace.h"
#include "app/diagnostics/WindowScreenshot.h"
#include "look/Fonts.h"
#include "platform/Logging.h"
#include "platform/Network.h"
#include "saving/download/VideoFetcher.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QThreadPool>

AppLaunch::AppLaunch(const LaunchOptions &options)
{
    QGuiApplication::setApplicationName(QStringLiteral("quillet"));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLET_APP_ID));
    // before the launch steps, which would rewrite the flags of the app that is running
    m_handedOver = m_session.handOff(options);
    if (m_handedOver)
        return;
    // Looks for quillet_<locale>.qm under :/i18n; when none matches, the app runs untranslated.
    if (m_translator.load(QLocale(), QStringLiteral("quillet"), QStringLiteral("_"),
                          QStringLiteral(":/i18n")))
        QGuiApplication::installTranslator(&m_translator);
    StartupTrace::mark("translator");
    // The graphics API must be chosen before any QQuickWindow exists, so this comes before
    // loadWindow.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    installAppFonts(*qGuiApp);
    StartupTrace::mark("fonts");

    QuilletApp *quillet = QuilletApp::instance();
    StartupTrace::mark("settings");
    quillet->delegate()->didFinishLaunching();
    StartupTrace::mark("launch-steps");

    loadWindow();
    // Without a root window the remaining steps, which all need one, are skipped.
    if (!m_window)
        return;
    // Downloads an interrupted run left behind go, on a worker: the first frame does not wait for the disk.
    QThreadPool::globalInstance()->start(
        [] { VideoFetcher::removeStaleDownloads(VideoFetcher::defaultDownloadsFolder()); });
    trimHeapWhenIdle(m_window);
    followOptions(options);
}

void AppLaunch::loadWindow()
{
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    StartupTrace::mark("qml-engine");
    m_engine.load(QUrl(QStringLiteral("qrc:/Quillet/app/Main.qml")));
    StartupTrace::mark("main-qml");
    // m_window stays null when loading failed or the first root object is not a QQuickWindow.
    if (!m_engine.rootObjects().isEmpty())
        m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().constFirst());
}

void AppLaunch::followOptions(const LaunchOptions &options)
{
    const auto openUrl = [](const QUrl &url) {
        const bool handled = QuilletApp::instance()->delegate()->openUrl(url, {});
        qCInfo(lcPlatform).noquote() << "Opened with" << Network::addressForLog(url)
                                     << (handled ? "(handled)" : "(not handled)");
    };
    // The launch URL is opened before the session is attached, so it is handled first.
    if (options.openedUrl.isValid())
        openUrl(options.openedUrl);
    m_session.attach(m_window, openUrl);
    if (!options.screenshotFile.isEmpty())
        scheduleScreenshot(m_window, options.screenshotFile, options.screenshotAfterMs);
    // Single-shot, so only the first swapped frame is marked.
    if (StartupTrace::enabled())
        QObject::connect(
            m_window, &QQuickWindow::frameSwapped, m_window, [] { StartupTrace::mark("first-frame"); },
            Qt::SingleShotConnection);
    if (qEnvironmentVariableIsSet("QUILLET_BENCH_FIRST_FRAME"))
        reportFirstFrame(m_window);
}
