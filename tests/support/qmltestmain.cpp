// Runs the tst_*.qml screen tests: a fresh data folder per process, the app's fonts, and the stand-in server
// as a QML type (import QuilletTest).
#include "StandInServer.h"
#include "look/Fonts.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(QuilletPlugin)

class Setup final : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        installAppFonts(*qGuiApp);
        qmlRegisterType<StandInServer>("QuilletTest", 1, 0, "StandInServer");
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

int main(int argc, char **argv)
{
    QTemporaryDir dataDir;
    if (!qEnvironmentVariableIsSet("QUILLET_DATA_DIR"))
        qputenv("QUILLET_DATA_DIR", dataDir.path().toLocal8Bit());
    QTEST_SET_MAIN_SOURCE_PATH
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "quillet", nullptr, &setup);
}

#include "qmltestmain.moc"
