// Runs the tst_*.qml screen tests: a fresh data folder per process, the app's fonts, and the stand-in server
// as a QML type (import QuilletTest).
#include "StandInServer.h"
#include "look/Fonts.h"
#include "saving/CoreDataManager.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(QuilletPlugin)

// Where screen tests save their pictures for the docs (QUILLET_SCREENSHOT_DIR); empty = nowhere.
class Screenshots final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString dir READ dir CONSTANT)
public:
    QString dir() const { return qEnvironmentVariable("QUILLET_SCREENSHOT_DIR"); }
};

// Lets screen tests put links into the store, as the home screen would.
class LinkStore final : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void saveLink(const QString &link) { CoreDataManager::shared().saveLink(link); }
    Q_INVOKABLE int count() { return int(CoreDataManager::shared().fetchLinks().size()); }
};

class Setup final : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        installAppFonts(*qGuiApp);
        qmlRegisterType<StandInServer>("QuilletTest", 1, 0, "StandInServer");
        qmlRegisterSingletonInstance("QuilletTest", 1, 0, "Screenshots", &m_screenshots);
        qmlRegisterSingletonInstance("QuilletTest", 1, 0, "LinkStore", &m_linkStore);
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }

private:
    Screenshots m_screenshots;
    LinkStore m_linkStore;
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
