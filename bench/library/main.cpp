// librarybench --fill N: stores N links in QUILLET_DATA_DIR.
// librarybench: opens the library screen in a window and prints the milliseconds to its first frame.
// librarybench --hold MS: the same, then stays open MS more milliseconds (for measuring memory at rest).
#include "app/diagnostics/IdleHeapTrim.h"
#include "look/Fonts.h"
#include "saving/store/LinkStore.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuilletPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--fill")) {
        for (int i = 0, n = args.at(2).toInt(); i < n; ++i)
            LinkStore::shared().saveLink(QStringLiteral("https://www.youtube.com/watch?v=video%1").arg(i));
        return 0;
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    installAppFonts(app); // as the app does: without it the first text also opens the system's default font
    loadFontDatabase();   // as the app does once the splash is over
    LinkStore::shared();  // the store is open before the screen is, as in the app

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QElapsedTimer clock;
    clock.start();
    engine.loadData(
        "import QtQuick\nimport Quillet\n"
        "Window { width: 390; height: 844; visible: true; LibraryView { anchors.fill: parent } }");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    trimHeapWhenIdle(window); // as the app does
    const int holdMs = args.size() == 3 && args.at(1) == QLatin1String("--hold") ? args.at(2).toInt() : 0;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&clock, holdMs] {
            std::printf("%.2f\n", clock.nsecsElapsed() / 1e6);
            std::fflush(stdout);
            QTimer::singleShot(holdMs, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        },
        Qt::SingleShotConnection);
    return app.exec();
}
