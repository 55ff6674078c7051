#include "app/FirstFrameReport.h"
#include "app/IdleHeapTrim.h"
#include "app/LaunchOptions.h"
#include "app/QuilletApp.h"
#include "app/StartupTrace.h"
#include "app/WindowScreenshot.h"
#include "cli/Cli.h"
#include "desktop/DesktopSession.h"
#include "look/Fonts.h"
#include "platform/Network.h"
#include "saving/VideoFetcher.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QThreadPool>
#include <QTranslator>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuilletPlugin)

int main(int argc, char *argv[])
{
    // Log lines read as written; the subsystem's category stays available through QT_MESSAGE_PATTERN.
    qSetMessagePattern(QStringLiteral("%{message}"));
    if (Cli::isCommand(argc, argv))
        return Cli::run(argc, argv);

    StartupTrace::mark("main");
    QGuiApplication app(argc, argv);
    StartupTrace::mark("gui-application");
    QGuiApplication::setApplicationName(QStringLiteral("quillet"));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILLET_APP_ID));
    const LaunchOptions options = LaunchOptions::parse(QGuiApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr,
                     "%s\nUsage: quillet [URL | --screenshot FILE [--screenshot-after MS]]\n"
                     "       quillet save LINK... [--to DIR]\n       quillet library\n",
                     qPrintable(options.error));
        return 2;
    }
    // One window per store: a later start hands its request to the running app and ends here.
    DesktopSession session;
    if (const std::optional<int> handedOver = session.handOff(options))
        return *handedOver;
    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("quillet"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QGuiApplication::installTranslator(&translator);
    StartupTrace::mark("translator");
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    installAppFonts(app);
    StartupTrace::mark("fonts");

    QuilletApp *quillet = QuilletApp::instance();
    StartupTrace::mark("settings");
    quillet->delegate()->didFinishLaunching();
    StartupTrace::mark("launch-steps");

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    StartupTrace::mark("qml-engine");
    engine.load(QUrl(QStringLiteral("qrc:/Quillet/app/Main.qml")));
    StartupTrace::mark("main-qml");
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return 1;

    // Downloads an interrupted run left behind go, on a worker: the first frame does not wait for the disk.
    QThreadPool::globalInstance()->start(
        [] { VideoFetcher::removeStaleDownloads(VideoFetcher::defaultDownloadsFolder()); });

    trimHeapWhenIdle(window);

    const auto openUrl = [quillet](const QUrl &url) {
        const bool handled = quillet->delegate()->openUrl(url, {});
        qInfo().noquote() << "Opened with" << Network::addressForLog(url)
                          << (handled ? "(handled)" : "(not handled)");
    };
    if (options.openedUrl.isValid())
        openUrl(options.openedUrl);
    session.attach(window, openUrl);
    if (!options.screenshotFile.isEmpty())
        scheduleScreenshot(window, options.screenshotFile, options.screenshotAfterMs);
    if (StartupTrace::enabled())
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [] { StartupTrace::mark("first-frame"); },
            Qt::SingleShotConnection);
    if (qEnvironmentVariableIsSet("QUILLET_BENCH_FIRST_FRAME"))
        reportFirstFrame(window);
    return app.exec();
}
