// The download service requests as a service sees them, and what each answer leads to on the home screen.
#include "SettingOverride.h"
#include "StandInServer.h"
#include "TestVideos.h"
#include "saving/download/DownloadServices.h"
#include "saving/home/HomeSubmission.h"
#include "saving/job/SaveJob.h"

#include <QDir>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// JSON written with single quotes, to keep the tables readable.
QByteArray json(const char *singleQuoted)
{
    // Every single quote becomes a double quote, so a table value may not hold an apostrophe of
    // its own.
    return QByteArray(singleQuoted).replace('\'', '"');
}

// The checks compare the key header byte for byte with this value, so the key has to arrive
// unchanged.
const QByteArray apiKey = "k3y0123456789abcdefghijklmnopqrstuvwxyz0123456789ab";

void pointServicesAt(const QString &base)
{
    for (const char *name :
         {"QUILLET_TIKTOK_SERVICE_URL", "QUILLET_YOUTUBE_SERVICE_URL", "QUILLET_INSTAGRAM_SERVICE_URL"})
        qputenv(name, base.toUtf8());
}

// Waits until the submission has left the loading state.
bool settles(HomeSubmission &home)
{
    // Polls for up to 10 s; false means the submission was still loading when the time ran out.
    return QTest::qWaitFor([&] { return !home.isLoading(); }, 10000);
}

} // namespace

class DownloadServicesTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataDir;
    // Where the answer test puts fetched files, so its checks never touch the machine's own
    // downloads.
    QTemporaryDir m_downloads;

private slots:
    void initTestCase()
    {
        // Set before any HomeSubmission is made, so the store and settings of every test go to the
        // temporary folder.
        qputenv("QUILLET_DATA_DIR", m_dataDir.path().toUtf8());
        qputenv("QUILLET_MARKETPLACE_API_KEY", apiKey);
    }

    // Each row maps a link to the path and exact raw query its service must receive.
    void requestAsSent_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addRow("YouTube watch link")
            << "https://www.youtube.com/watch?v=abc&t=10" << QByteArray("/dl") << QByteArray("id=abc");
        QTest::addRow("YouTube shorts")
            << "youtube.com/shorts/x_Y-9" << QByteArray("/dl") << QByteArray("id=x_Y-9");
        // The link's own query is kept inside the videoUrl value, with ?, & and = all
        // percent-encoded instead of becoming parameters of the service request.
        QTest::addRow("TikTok link with its own query")
            << "https://www.tiktok.com/@u/video/1?a=1&b=2" << QByteArray("/media")
            << QByteArray("videoUrl=https%3A%2F%2Fwww.tiktok.com%2F%40u%2Fvideo%2F1%3Fa%3D1%26b%3D2");
        // The whole link is encoded as one value: + becomes %2B, # becomes %23, and the % of the
        // link's own %20 is escaped again, giving %2520.
        QTest::addRow("Instagram link with + # and an escape")
            << "instagram.com/p/a+b?x=1&url=y#f%20" << QByteArray("/convert")
            << QByteArray("url=https%3A%2F%2Finstagram.com%2Fp%2Fa%2Bb%3Fx%3D1%26url%3Dy%23f%2520");
    }

    void requestAsSent()
    {
        QFETCH(QString, link);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, query);
        StandInServer server;
        pointServicesAt(server.baseUrl());
        HomeSubmission home;
        QSignalSpy received(&server, &StandInServer::requestReceived);
        home.submitLink(link);
        QVERIFY(home.isLoading());
        // Waits for the first request to reach the server; the submission is still loading at this
        // point.
        QVERIFY(received.wait());
        const RecordedRequest &request = server.requests().first();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, path);
        QCOMPARE(request.query, query);
        QStringList names;
        // Header names are lowercased before comparing, so the checks do not depend on the case
        // the client sends.
        for (const auto &header : request.headers)
            names.append(QString::fromLatin1(header.first).toLower());
        const qsizetype host = names.indexOf(QStringLiteral("x-rapidapi-host"));
        QVERIFY(host >= 0);
        // The key header has to come directly after the host header, not just somewhere in the
        // request.
        QCOMPARE(names.indexOf(QStringLiteral("x-rapidapi-key")), host + 1);
        QCOMPARE(request.header("x-rapidapi-host"), QUrl(server.baseUrl()).authority().toUtf8()); // host:port
        QCOMPARE(request.header("x-rapidapi-key"), apiKey);
        QVERIFY(settles(home)); // the stand-in has no route: a 404 page that is not JSON
        QVERIFY(home.showInvalidAlert());
    }

    void answer_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("servicePath");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<StandInServer::Delivery>("delivery");
        QTest::addColumn<bool>("fetched");
        const QString tikTok = QStringLiteral("https://www.tiktok.com/@u/video/1");
        const QString youTube = QStringLiteral("https://youtu.be/abc");
        const QString instagram = QStringLiteral("https://www.instagram.com/reel/abc/");
        const auto complete = StandInServer::Complete;
        QTest::addRow("TikTok address")
            << tikTok << "/media" << 200 << json("{'downloadUrl':'FILE'}") << complete << true;
        QTest::addRow("YouTube first mp4 format")
            << youTube << "/dl" << 200
            << json("{'formats':[{'mimeType':'audio/webm','url':'NOPE'},{'mimeType':'video/"
                    "mp4','url':'FILE'}]}")
            << complete << true;
        QTest::addRow("Instagram first media")
            << instagram << "/convert" << 200 << json("{'media':[{'url':'FILE'},{'url':'NOPE'}]}") << complete
            << true;
        // A 500 status with a usable body still leads to a fetch: the body decides, not the
        // status.
        QTest::addRow("error status with a usable body")
            << youTube << "/dl" << 500 << json("{'formats':[{'mimeType':'video/mp4','url':'FILE'}]}")
            << complete << true;
        QTest::addRow("TikTok without downloadUrl")
            << tikTok << "/media" << 200 << json("{'url':'FILE'}") << complete << false;
        // The first mp4 format has no url and the parse fails, even though a later mp4 entry has
        // one.
        QTest::addRow("YouTube first mp4 without url")
            << youTube << "/dl" << 200
            << json("{'formats':[{'mimeType':'video/mp4'},{'mimeType':'video/mp4','url':'FILE'}]}")
            << complete << false;
        QTest::addRow("Instagram empty media")
            << instagram << "/convert" << 200 << json("{'media':[]}") << complete << false;
        QTest::addRow("body not JSON")
            << tikTok << "/media" << 200 << QByteArray("<html>busy</html>") << complete << false;
        QTest::addRow("no body") << instagram << "/convert" << 200 << QByteArray() << complete << false;
        QTest::addRow("connection dropped")
            << youTube << "/dl" << 200 << QByteArray("{}") << StandInServer::Dropped << false;
        // A file address whose scheme is not http is refused without a fetch.
        QTest::addRow("file address not http")
            << tikTok << "/media" << 200 << json("{'downloadUrl':'file:///etc/passwd'}") << complete << false;
    }

    void answer()
    {
        QFETCH(QString, link);
        QFETCH(QString, servicePath);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(StandInServer::Delivery, delivery);
        QFETCH(bool, fetched);
        StandInServer server;
        pointServicesAt(server.baseUrl());
        const QByteArray video = mp4Video(1024);
        server.route("GET", "/video.mp4", 200, video);
        // replace changes body in place, so the route gets the body with the real file address
        // filled in.
        server.route("GET", servicePath, status, body.replace("FILE", server.url("/video.mp4").toUtf8()), {},
                     delivery);
        HomeSubmission home;
        // Points the fetcher at this test's own folder, where the fetched file is read back and
        // then checked to be removed.
        home.job().fetcher().setDownloadsFolder(m_downloads.path());
        home.submitLink(link);
        QVERIFY(home.isLoading());
        if (fetched) {
            QSignalSpy exporter(&home, &HomeSubmission::showFileExporterChanged);
            QVERIFY(exporter.wait());
            QVERIFY(home.showFileExporter());
            QFile file(home.fileToShare().toLocalFile());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), video);
            QVERIFY(home.isLoading()); // until the export sheet has closed
            home.exportSheetClosed();
            QVERIFY(!file.exists()); // the downloaded copy goes once exported
        } else {
            QVERIFY(settles(home));
            QVERIFY(home.showInvalidAlert());
            QVERIFY(home.fileToShare().isEmpty());
            // No request to /video.mp4 may appear, not even a failed one.
            for (const RecordedRequest &request : server.requests())
                QVERIFY(request.path != "/video.mp4"); // nothing was fetched
        }
    }

    void transportFailuresOfTikTokAreLogged()
    {
        // Listening and then closing frees a local port that nothing listens on, so the connection
        // is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        pointServicesAt(base);
        HomeSubmission home;
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Request error: .*refused")));
        home.submitLink(QStringLiteral("https://www.tiktok.com/@u/video/1"));
        QVERIFY(settles(home));
        QVERIFY(home.showInvalidAlert());

        StandInServer server;
        pointServicesAt(server.baseUrl());
        server.route("GET", "/media", 200, QByteArray());
        // The alert from the first submission is cleared, so the check below can only pass on a
        // new alert.
        home.setShowInvalidAlert(false);
        // A 200 answer with an empty body is logged with Qt's plain "Unknown error" text.
        QTest::ignoreMessage(QtInfoMsg, "Request error: Unknown error");
        home.submitLink(QStringLiteral("https://www.tiktok.com/@u/video/1"));
        QVERIFY(settles(home));
        QVERIFY(home.showInvalidAlert());
    }

    // A service that redirects elsewhere must not hand the marketplace key to that other origin.
    void keyStaysWithItsOrigin()
    {
        StandInServer service;
        StandInServer elsewhere;
        pointServicesAt(service.baseUrl());
        service.route("GET", "/media", 302, QByteArray(),
                      {{QStringLiteral("Location"), elsewhere.url("/media")}});
        // The other origin would hand back a file address, but a fetch is never meant to get that
        // far.
        elsewhere.route("GET", "/media", 200, json("{'downloadUrl':'http://127.0.0.1:1/x.mp4'}"));
        HomeSubmission home;
        QTest::ignoreMessage(QtInfoMsg, "Request error: a redirect to another origin was refused");
        home.submitLink(QStringLiteral("https://www.tiktok.com/@u/video/1"));
        QVERIFY(settles(home));
        QVERIFY(home.showInvalidAlert());
        // Any request that did reach the other origin must lack the key header entirely.
        for (const RecordedRequest &request : elsewhere.requests())
            QCOMPARE(request.header("x-rapidapi-key"), QByteArray());
        // The service saw exactly one request: the redirect was not followed by a second request
        // there.
        QCOMPARE(service.requests().size(), 1);
    }

    // Each row breaks one limit: answer size, an answer that never ends, or the total time.
    void answerPastALimitFailsWithItsLine_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<StandInServer::Delivery>("delivery");
        QTest::addColumn<QByteArray>("timeLimit"); // QUILLET_SERVICE_TIME_LIMIT
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<QString>("reasonText");
        const QString oversized = QStringLiteral("Request error: the answer is larger than 4 MiB");
        const QString noVideo = QStringLiteral("The download service did not give a video for this link.");
        // A 5 MiB body goes past the 4 MiB cap, so the answer fails before it is parsed.
        QTest::addRow("announced larger than 4 MiB")
            << "{\"formats\":\"" + QByteArray(5 * 1024 * 1024, 'a') + "\"}" << StandInServer::Complete
            << QByteArray("120") << oversized << noVideo;
        // Sent without an end, the body keeps growing until it reaches the same 4 MiB cap.
        QTest::addRow("without end") << "{\"formats\":\"" + QByteArray(1024, 'a') << StandInServer::Endless
                                     << QByteArray("120") << oversized << noVideo;
        // A byte every 100 ms never trips the idle time-out.
        QTest::addRow("trickling past the time limit")
            << json("{'formats':[{'mimeType':'video/mp4','url':'http://127.0.0.1:1/v.mp4'}]}") +
                   QByteArray(1000, ' ')
            << StandInServer::Trickled << QByteArray("1")
            << QStringLiteral("Request error: no whole answer within 1 s")
            << QStringLiteral("The download service did not answer within 1 s.");
    }

    void answerPastALimitFailsWithItsLine()
    {
        QFETCH(QByteArray, body);
        QFETCH(StandInServer::Delivery, delivery);
        QFETCH(QByteArray, timeLimit);
        QFETCH(QString, logLine);
        QFETCH(QString, reasonText);
        // The limit is kept in the environment for the whole test function, so 1 makes the trickle
        // row fail after one second.
        const SettingOverride limit("QUILLET_SERVICE_TIME_LIMIT", timeLimit);
        StandInServer server;
        pointServicesAt(server.baseUrl());
        server.route("GET", "/dl", 200, body, {}, delivery);
        HomeSubmission home;
        QTest::ignoreMessage(QtInfoMsg, qPrintable(logLine));
        home.submitLink(QStringLiteral("https://youtu.be/abc"));
        QVERIFY(settles(home));
        QVERIFY(home.showInvalidAlert());
        QCOMPARE(home.failureReason(), reasonText);
    }

    void passwordOfAServiceAddressIsNeverLogged()
    {
        StandInServer server;
        server.route("GET", "/media", 404, QByteArray()); // Qt's description of it quotes the address
        // Inserts user:s3cret@ into the base address, so any log line that quoted the address
        // would show the password.
        pointServicesAt(QString(server.baseUrl()).replace(u"://"_qs, u"://user:s3cret@"_qs));
        HomeSubmission home;
        QStringList lines;
        // A message handler has to be a plain function pointer, so the lambda cannot capture; it
        // reaches the list through this static pointer.
        static QStringList *seen = nullptr;
        seen = &lines;
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { seen->append(message); });
        home.submitLink(QStringLiteral("https://www.tiktok.com/@u/video/1"));
        const bool settled = settles(home);
        // The earlier handler is restored before any QVERIFY, since a failing check returns at
        // once and would leave this one in place.
        qInstallMessageHandler(previous);
        QVERIFY(settled);
        // Exactly one line is expected, so a second message carrying the address would also fail
        // the test.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(u"Request error: "), qPrintable(lines.first()));
        QVERIFY2(!lines.first().contains(u"s3cret"), qPrintable(lines.first()));
    }

    // A channel link has no video id, so the alert shows at once, with no loading state and no
    // request.
    void emptyYouTubeIdFailsWithoutRequest()
    {
        StandInServer server;
        pointServicesAt(server.baseUrl());
        HomeSubmission home;
        home.submitLink(QStringLiteral("https://www.youtube.com/@channel"));
        QVERIFY(home.showInvalidAlert());
        QVERIFY(!home.isLoading());
        QCOMPARE(server.requestCount(), 0);
    }

    // A link that fails before any request is answered on the next turn of the event loop: a request made
    // meanwhile is not failed by it.
    void aQueuedFailureStaysWithItsRequest()
    {
        // The first ask fails before any request and the second succeeds; the failure is queued,
        // so it must not be counted against the second request.
        StandInServer server;
        pointServicesAt(server.baseUrl());
        server.route("GET", "/media", 200, json("{'downloadUrl':'https://files.example/v.mp4'}"));
        DownloadServices services;
        QSignalSpy failed(&services, &DownloadServices::failed);
        QSignalSpy found(&services, &DownloadServices::fileAddressFound);
        services.ask(VideoLink::read(QStringLiteral("https://www.youtube.com/@channel")));
        services.ask(VideoLink::read(QStringLiteral("https://www.tiktok.com/@u/video/1")));
        QVERIFY(found.wait());
        QCOMPARE(failed.count(), 0);
    }
};

// Runs without a GUI application object; the tests here need only the event loop and networking.
QTEST_GUILESS_MAIN(DownloadServicesTest)
#include "tst_downloadservices.moc"
