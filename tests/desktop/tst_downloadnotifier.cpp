// Desktop notifications of downloads: a real save job fetching from the stand-in HTTP server, the notifier
// talking to a stand-in notification service on a session bus of the test's own. The notifier's window is put
// in the background by activating a second window, as a user does by switching to another app.
#include "PrivateSessionBus.h"
#include "StandInNotifications.h"
#include "StandInServer.h"
#include "TestVideos.h"
#include "desktop/DownloadNotifier.h"
#include "saving/job/SaveJob.h"
#include "saving/links/VideoLink.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

// What the app logs under quillet.platform, line by line.
QStringList platformLog;
QtMessageHandler nextHandler = nullptr;

void keepPlatformLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "quillet.platform") == 0)
        platformLog.append(message);
    nextHandler(type, context, message);
}

const QStringList markupCapabilities{QStringLiteral("actions"), QStringLiteral("body"),
                                     QStringLiteral("body-markup")};
const QString noVideo = QStringLiteral("The download service did not give a video for this link.");

} // namespace

class DownloadNotifierTest final : public QObject
{
    Q_OBJECT

    PrivateSessionBus m_bus;
    StandInServer m_server;
    QTemporaryDir m_temp;
    QWindow m_appWindow;
    QWindow m_otherWindow;
    int m_connections = 0;

    // A connection of its own to the test's bus, as another process would have.
    QDBusConnection connectToTestBus()
    {
        return QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("c%1").arg(++m_connections));
    }

    static bool activate(QWindow &window)
    {
        window.requestActivate();
        return QTest::qWaitFor([&window] { return window.isActive(); });
    }

    // One download of the job to its end: the service answers `answer` for the video's address.
    void download(SaveJob &job, const QByteArray &answer)
    {
        m_server.route("GET", "/media", 200, answer);
        QSignalSpy finished(&job, &SaveJob::finished);
        QSignalSpy failed(&job, &SaveJob::failed);
        job.start(VideoLink::read(QStringLiteral("https://www.tiktok.com/@quillet/video/7")));
        QTRY_COMPARE(finished.count() + failed.count(), 1);
        job.exportEnded();
    }

    QByteArray readyAnswer(const QString &title) const
    {
        return "{\"downloadUrl\": \"" + m_server.url(QStringLiteral("/clip.mp4")).toUtf8() +
               "\", \"title\": \"" + title.toUtf8() + "\"}";
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!m_bus.address().isEmpty(), qPrintable(m_bus.error()));
        QVERIFY(m_temp.isValid());
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
        qputenv("QUILLET_TIKTOK_SERVICE_URL", m_server.baseUrl().toUtf8());
        m_server.route("GET", "/clip.mp4", 200, mp4Video(1024));
        nextHandler = qInstallMessageHandler(keepPlatformLog);
        for (QWindow *window : {&m_appWindow, &m_otherWindow}) {
            window->resize(200, 200);
            window->show();
        }
    }

    void cleanupTestCase() { qInstallMessageHandler(nextHandler); }

    void init() { platformLog.clear(); }

    void toldWhileInTheBackground_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("category");
        QTest::addRow("ready, the name as markup")
            << markupCapabilities << QByteArray("Tom & Jerry") << "Video ready to save"
            << "Tom &amp; Jerry.mp4"
            << "transfer.complete";
        QTest::addRow("ready, the name as plain text")
            << QStringList{"actions", "body"} << QByteArray("Tom & Jerry") << "Video ready to save"
            << "Tom & Jerry.mp4"
            << "transfer.complete";
        QTest::addRow("failed, with the reason")
            << markupCapabilities << QByteArray() << "Download failed" << noVideo << "transfer.error";
    }

    void toldWhileInTheBackground()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QByteArray, answer);
        QFETCH(QString, summary);
        QFETCH(QString, body);
        QFETCH(QString, category);
        StandInNotifications service(capabilities);
        QVERIFY(service.serveOn(connectToTestBus()));
        SaveJob job;
        DownloadNotifier notifier(&m_appWindow, &job, connectToTestBus());
        QVERIFY(activate(m_otherWindow));

        download(job, answer.isEmpty() ? QByteArray("{}") : readyAnswer(QString::fromUtf8(answer)));
        QTRY_COMPARE(service.received().size(), 1);
        const StandInNotifications::Notification &notice = service.received().first();
        QCOMPARE(notice.appName, u"Quillet"_qs);
        QCOMPARE(notice.appIcon, u"app.quillet.Quillet"_qs);
        QCOMPARE(notice.summary, summary);
        QCOMPARE(notice.body, body);
        QCOMPARE(notice.actions.value(0), u"default"_qs);
        QCOMPARE(notice.hints.value(u"desktop-entry"_qs).toString(), u"app.quillet.Quillet"_qs);
        QCOMPARE(notice.hints.value(u"category"_qs).toString(), category);
        QVERIFY(platformLog.isEmpty());
    }

    // A download that ends while the user looks at the window is told by the window alone.
    void nothingWhileTheWindowIsActive()
    {
        StandInNotifications service(markupCapabilities);
        QVERIFY(service.serveOn(connectToTestBus()));
        SaveJob job;
        DownloadNotifier notifier(&m_appWindow, &job, connectToTestBus());
        QVERIFY(activate(m_appWindow));
        download(job, readyAnswer(u"Seen on screen"_qs));
        QVERIFY(activate(m_otherWindow));
        download(job, "{}");
        // The service hears of the second download only: a notice of the first would have come before it.
        QTRY_COMPARE(service.received().size(), 1);
        QCOMPARE(service.received().first().summary, u"Download failed"_qs);
    }

    // Clicking the notice brings the window to the front; a later notice replaces the one on show.
    void clickBringsTheWindowBack()
    {
        StandInNotifications service(markupCapabilities);
        QVERIFY(service.serveOn(connectToTestBus()));
        SaveJob job;
        DownloadNotifier notifier(&m_appWindow, &job, connectToTestBus());
        QVERIFY(activate(m_otherWindow));
        download(job, "{}");
        download(job, readyAnswer(u"Second"_qs));
        QTRY_COMPARE(service.received().size(), 2);
        const uint id = service.received().first().id;
        QCOMPARE(service.received().last().replacesId, id);

        service.click(id, u"default"_qs, u"token-from-the-shell"_qs);
        QTRY_VERIFY(m_appWindow.isActive());
    }

    // Two notices told at once: the second is sent only once the first has its id, so it replaces it.
    void aNoticeToldRightAfterAnotherReplacesIt()
    {
        StandInNotifications service(markupCapabilities);
        QVERIFY(service.serveOn(connectToTestBus()));
        SaveJob job;
        DownloadNotifier notifier(&m_appWindow, &job, connectToTestBus());
        QVERIFY(activate(m_otherWindow));
        job.submit(QStringLiteral("not a link"));
        job.submit(QStringLiteral("not a link either"));
        QTRY_COMPARE(service.received().size(), 2);
        QCOMPARE(service.received().last().replacesId, service.received().first().id);
    }

    void oneLogLineWithoutAService_data()
    {
        QTest::addColumn<bool>("bus");
        QTest::addColumn<QString>("reason");
        QTest::addRow("no notification service") << true << "The name org.freedesktop.Notifications";
        QTest::addRow("no session bus") << false << "no session bus";
    }

    void oneLogLineWithoutAService()
    {
        QFETCH(bool, bus);
        QFETCH(QString, reason);
        const QDBusConnection connection =
            bus ? connectToTestBus()
                : QDBusConnection::connectToBus(QStringLiteral("unix:path=%1/no-bus").arg(m_temp.path()),
                                                u"none"_qs);
        SaveJob job;
        DownloadNotifier notifier(&m_appWindow, &job, connection);
        QVERIFY(activate(m_otherWindow));
        download(job, "{}");
        QTRY_COMPARE(platformLog.size(), 1);
        QVERIFY2(platformLog.first().startsWith(u"No desktop notification: "_qs),
                 qPrintable(platformLog.first()));
        QVERIFY2(platformLog.first().contains(reason), qPrintable(platformLog.first()));
    }
};

QTEST_MAIN(DownloadNotifierTest)
#include "tst_downloadnotifier.moc"
