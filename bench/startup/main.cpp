// The smallest Qt Quick window, one white rectangle: the reference of the start-up and memory benchmarks.
// With QUILLET_BENCH_FIRST_FRAME set it reports its first frame as quillet does; "--screenshot FILE
// [--screenshot-after MS]" saves a picture of itself and quits, as quillet does with the same arguments.
#include "app/diagnostics/FirstFrameReport.h"
#include "app/diagnostics/StartupTrace.h"
#include "app/diagnostics/WindowScreenshot.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char *argv[])
{
    StartupTrace::mark("main");
    QGuiApplication app(argc, argv);
    StartupTrace::mark("gui-application");
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlApplicationEngine engine;
    StartupTrace::mark("qml-engine");
    engine.loadData("import QtQuick\nWindow { width: 390; height: 844; visible: true; color: \"white\" }");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    StartupTrace::mark("main-qml");
    if (!window)
        return 1;
    if (StartupTrace::enabled())
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [] { StartupTrace::mark("first-frame"); },
            Qt::SingleShotConnection);
    const QStringList args = QGuiApplication::arguments();
    const qsizetype shot = args.indexOf(QStringLiteral("--screenshot"));
    if (shot > 0 && shot + 1 < args.size()) {
        const qsizetype after = args.indexOf(QStringLiteral("--screenshot-after"));
        scheduleScreenshot(window, args.at(shot + 1), after > 0 ? args.value(after + 1).toInt() : 0);
    }
    if (qEnvironmentVariableIsSet("QUILLET_BENCH_FIRST_FRAME"))
        reportFirstFrame(window);
    return app.exec();
}
