// Shows one white Qt Quick window and prints the wall clock of its first frame, like quillet does for the
// start-up benchmark.
#include "app/FirstFrameReport.h"
#include "app/StartupTrace.h"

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
    reportFirstFrame(window);
    return app.exec();
}
