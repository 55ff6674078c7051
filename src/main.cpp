/*
 * Routes a launch. A command runs without any GUI and returns its own code. Otherwise the GUI
 * application is built, the options are parsed, and the request is either handed to a running
 * instance or shown in a window.
 */
#include "app/AppLaunch.h"
#include "app/LaunchOptions.h"
#include "app/diagnostics/StartupTrace.h"
#include "cli/Cli.h"
#include "cli/HelpCommand.h"

#include <QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>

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
    const LaunchOptions options = LaunchOptions::parse(QGuiApplication::arguments());
    if (!options.error.isEmpty()) {
        printUsageError(options.error);
        // Bad options end with 2, and a window that could not be made ends with 1.
        return 2;
    }
    const AppLaunch launch(options);
    if (const std::optional<int> handedOver = launch.handedOver())
        return *handedOver; // the running app took the request
    if (!launch.window())
        return 1;
    return app.exec();
}
