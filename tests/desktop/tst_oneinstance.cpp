// One window per store, with two (and more) real processes of the app: the first start takes the window, a
// later start hands its URL over and ends, the running window comes to the front and opens the URL. Once over
// a session bus of the test's own, once with no bus at all, through the local socket.
#include "PrivateSessionBus.h"
#include "ProcessRun.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A process of the app whose log is read as it comes.
class App final
{
public:
    App(const QProcessEnvironment &environment, const QStringList &args)
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(QUILLET_BINARY), args);
    }
    ~App() { kill(); }
    Q_DISABLE_COPY_MOVE(App)

    [[nodiscard]] QByteArray log()
    {
        m_log += m_process.readAllStandardError();
        return m_log;
    }
    [[nodiscard]] int count(const QByteArray &line) { return int(log().count(line)); }
    // Like SIGKILL from a crash: nothing is cleaned up.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QByteArray m_log;
};

ProcessRun runToEnd(const QProcessEnvironment &environment, const QStringList &args)
{
    return runToEnd(QStringLiteral(QUILLET_BINARY), args, environment);
}

const QByteArray broughtToFront = "Another start brought the window to the front";

} // namespace

class OneInstanceTest final : public QObject
{
    Q_OBJECT

    PrivateSessionBus m_bus;

private slots:
    void initTestCase() { QVERIFY2(!m_bus.address().isEmpty(), qPrintable(m_bus.error())); }

    void laterStartsHandOver_data()
    {
        QTest::addColumn<bool>("sessionBus");
        QTest::addColumn<QByteArray>("found");
        QTest::addRow("session bus") << true
                                     << QByteArray("Later starts find this window on the session bus as");
        QTest::addRow("no session bus") << false << QByteArray("Later starts find this window through");
    }

    void laterStartsHandOver()
    {
        QFETCH(bool, sessionBus);
        QFETCH(QByteArray, found);
        QTemporaryDir data, runtime;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        environment.insert(u"QUILLET_DATA_DIR"_qs, data.path());
        environment.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
        environment.insert(u"QT_LOGGING_RULES"_qs, u"quillet.platform.debug=true"_qs);
        environment.remove(u"QUILLET_REMOTE_CONFIG_URL"_qs);
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_qs,
                           sessionBus ? m_bus.address() : u"unix:path="_qs + runtime.filePath(u"no-bus"_qs));

        auto first = std::make_unique<App>(environment, QStringList{});
        QTRY_VERIFY_WITH_TIMEOUT(first->log().contains(found), 30000);

        const ProcessRun second = runToEnd(environment, {u"quillet-test:open?from=second"_qs});
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(second.err, QByteArray());
        QTRY_VERIFY(first->log().contains("Opened with quillet-test:open?from=second (handled)"));
        QCOMPARE(first->count(broughtToFront), 1);

        const ProcessRun third = runToEnd(environment, {});
        QCOMPARE(third.exitCode, 0);
        QTRY_COMPARE(first->count(broughtToFront), 2);
        QCOMPARE(first->count("Opened with"), 1);

        // The headless commands and a screenshot run are processes of their own beside the window.
        const ProcessRun save = runToEnd(environment, {u"save"_qs, u" "_qs});
        QCOMPARE(save.exitCode, 1);
        QCOMPARE(save.err, QByteArray("This is not a link to a video.\nURL is invalid\n"));
        const ProcessRun library = runToEnd(environment, {u"library"_qs});
        QCOMPARE(library.exitCode, 0);
        const QString shot = data.filePath(u"shot.png"_qs);
        const ProcessRun screenshot =
            runToEnd(environment, {u"--screenshot"_qs, shot, u"--screenshot-after"_qs, u"0"_qs});
        QCOMPARE(screenshot.exitCode, 0);
        QVERIFY(QFileInfo(shot).size() > 0);

        // A window that crashed leaves nothing in the way of the next start.
        first->kill();
        App next(environment, {});
        QTRY_VERIFY_WITH_TIMEOUT(next.log().contains(found), 30000);
    }

    // Another store is another app: its start takes a window of its own.
    void anotherStoreIsAnotherWindow()
    {
        QTemporaryDir firstData, secondData, runtime;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        environment.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
        environment.insert(u"QT_LOGGING_RULES"_qs, u"quillet.platform.debug=true"_qs);
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_qs, m_bus.address());
        environment.insert(u"QUILLET_DATA_DIR"_qs, firstData.path());
        App first(environment, {});
        QTRY_VERIFY_WITH_TIMEOUT(first.log().contains("Later starts find this window"), 30000);
        environment.insert(u"QUILLET_DATA_DIR"_qs, secondData.path());
        App second(environment, {});
        QTRY_VERIFY_WITH_TIMEOUT(second.log().contains("Later starts find this window"), 30000);
        QCOMPARE(first.count(broughtToFront), 0);
    }
};

QTEST_GUILESS_MAIN(OneInstanceTest)
#include "tst_oneinstance.moc"
