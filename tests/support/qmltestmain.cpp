// Runs the tst_*.qml screen tests: a fresh data folder per process, the app's fonts, and the stand-in server
// as a QML type (import QuilletTest).
#include "Drops.h"
#include "StandInServer.h"
#include "look/Fonts.h"
#include "saving/store/LinkStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>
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
class StoreAccess final : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void saveLink(const QString &link) { LinkStore::shared().saveLink(link); }
    Q_INVOKABLE int count() { return int(LinkStore::shared().fetchLinks().size()); }
    Q_INVOKABLE void clear()
    {
        LinkStore &store = LinkStore::shared();
        for (const SubmittedLink &link : store.fetchLinks())
            store.deleteLink(link);
    }
};

// Files for screen tests: a scratch folder of the test's own, files in it, and what they hold.
class TestFiles final : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE QUrl folder(const QString &relative)
    {
        QDir(m_root.path()).mkpath(relative);
        return QUrl::fromLocalFile(QDir(m_root.path()).filePath(relative));
    }
    Q_INVOKABLE QUrl write(const QString &relative, const QByteArray &content)
    {
        QFile file(QDir(m_root.path()).filePath(relative));
        QDir().mkpath(QFileInfo(file).path());
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return QUrl::fromLocalFile(file.fileName());
    }
    Q_INVOKABLE QString read(const QUrl &file)
    {
        QFile f(file.toLocalFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    Q_INVOKABLE QStringList entries(const QUrl &folder)
    {
        return QDir(folder.toLocalFile())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // A large file that takes no room, on a memory file system other than the scratch folder's, so that
    // saving it into the scratch folder is a long copy; empty when there is no such file system.
    Q_INVOKABLE QUrl largeFileElsewhere(qint64 size)
    {
        if (!m_memory.isValid() ||
            QStorageInfo(m_memory.path()).device() == QStorageInfo(m_root.path()).device())
            return {};
        QFile file(QDir(m_memory.path()).filePath(QStringLiteral("large.mp4")));
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            return {};
        return QUrl::fromLocalFile(file.fileName());
    }

private:
    QTemporaryDir m_root;
    QTemporaryDir m_memory{QStringLiteral("/dev/shm/quillet-test-XXXXXX")};
};

// What the app's QML sources say, for tests that must cover everything the screens use.
class QmlSources final : public QObject
{
    Q_OBJECT
public:
    // Every system icon named by a literal in the screens (`name:`, `icon:` or `iconName:`).
    Q_INVOKABLE QStringList iconNames() const
    {
        static const QRegularExpression literal(
            QStringLiteral(R"re((?<![.\w])(?:name|icon|iconName)\s*:\s*"([a-z]+(?:\.[a-z]+)*)")re"));
        QSet<QString> names;
        QDirIterator files(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../src"), {QStringLiteral("*.qml")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const auto &match : literal.globalMatch(QString::fromUtf8(file.readAll())))
                names.insert(match.captured(1));
        }
        QStringList sorted(names.cbegin(), names.cend());
        sorted.sort();
        return sorted;
    }
};

// Environment settings for the screens under test (the service addresses, for example).
class Environment final : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void set(const QString &name, const QString &value)
    {
        qputenv(qPrintable(name), value.toUtf8());
    }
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
        qmlRegisterSingletonInstance("QuilletTest", 1, 0, "TestFiles", &m_testFiles);
        qmlRegisterSingletonInstance("QuilletTest", 1, 0, "QmlSources", &m_qmlSources);
        qmlRegisterSingletonInstance("QuilletTest", 1, 0, "Environment", &m_environment);
        qmlRegisterSingletonInstance("QuilletTest", 1, 0, "Drops", &m_drops);
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/")); }

private:
    Screenshots m_screenshots;
    StoreAccess m_linkStore;
    TestFiles m_testFiles;
    QmlSources m_qmlSources;
    Environment m_environment;
    Drops m_drops;
};

int main(int argc, char **argv)
{
    QTemporaryDir dataDir;
    if (!qEnvironmentVariableIsSet("QUILLET_DATA_DIR"))
        qputenv("QUILLET_DATA_DIR", dataDir.path().toLocal8Bit());
    // Downloads go below TMPDIR: a screen test fetches into a folder of its own, never the user's.
    QTemporaryDir tempDir;
    qputenv("TMPDIR", tempDir.path().toLocal8Bit());
    QTEST_SET_MAIN_SOURCE_PATH
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "quillet", nullptr, &setup);
}

#include "qmltestmain.moc"
