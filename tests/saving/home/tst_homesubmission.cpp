// The home screen's submit flow and the save job behind it, with a real link store and a loopback server.
#include "StandInServer.h"
#include "TestVideos.h"
#include "platform/AppFlags.h"
#include "saving/download/VideoFetcher.h"
#include "saving/home/HomeSubmission.h"
#include "saving/job/SaveJob.h"
#include "saving/store/LinkStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr auto youTubeLink = "https://www.youtube.com/watch?v=abc";

QString reasonText(SaveReason reason)
{
    // The expected text comes from SaveFailure itself, so the tests follow any change of wording.
    return SaveFailure{reason, {}}.reasonText();
}

bool settles(HomeSubmission &home)
{
    // Polls, processing events, for up to 10,000 ms; returns false if loading never ends.
    return QTest::qWaitFor([&] { return !home.isLoading(); }, 10000);
}

bool isStored(const QString &link)
{
    const QList<SubmittedLink> links = LinkStore::shared().fetchLinks();
    return std::any_of(links.cbegin(), links.cend(),
                       [&](const SubmittedLink &stored) { return stored.originalUrl == link; });
}

} // namespace

class HomeSubmissionTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataDir;
    QTemporaryDir m_downloads;
    // Serves both the service answer and the video, and counts requests so tests can show that
    // none were made.
    StandInServer m_server;

    // The YouTube service answers with the address of /video.mp4, which the test scripts.
    void routeVideo(int status, const QByteArray &body,
                    StandInServer::Delivery delivery = StandInServer::Complete)
    {
        // With this title, the suggested name comes out as "A clip part 1 2.mp4": the colon is
        // dropped and the slash becomes a space.
        const QByteArray answer =
            "{\"title\":\"A clip: part 1/2\",\"formats\":[{\"mimeType\":\"video/mp4\",\"url\":\"" +
            m_server.url("/video.mp4").toUtf8() + "\"}]}";
        m_server.route("GET", "/dl", 200, answer);
        // Only the video route takes the scripted status, body and delivery; the service route
        // always answers 200.
        m_server.route("GET", "/video.mp4", status, body, {}, delivery);
    }

    [[nodiscard]] QStringList downloadedFiles() const
    {
        // Hidden files are listed too, so no leftover download escapes the emptiness checks.
        return QDir(m_downloads.path()).entryList(QDir::Files | QDir::Hidden);
    }

    // One job serves the whole app and is shared by every HomeSubmission in these tests, which is
    // why cleanup resets it after each one.
    static SaveJob &job() { return *SaveJob::app(); }

private slots:
    void initTestCase()
    {
        qputenv("QUILLET_DATA_DIR", m_dataDir.path().toUtf8());
        qputenv("QUILLET_YOUTUBE_SERVICE_URL", m_server.baseUrl().toUtf8());
        qputenv("QUILLET_TIKTOK_SERVICE_URL", m_server.baseUrl().toUtf8());
        qputenv("QUILLET_INSTAGRAM_SERVICE_URL", m_server.baseUrl().toUtf8());
        job().fetcher().setDownloadsFolder(m_downloads.path());
    }

    void cleanup()
    {
        // Cancels any running download, ends any export and clears any failure so the next test
        // starts idle, then waits until the downloads folder is really empty.
        job().cancel();
        job().exportEnded();
        job().acknowledgeFailure();
        // Restores the no-data timeout that a failure row may have shortened to 300 ms.
        job().fetcher().setNoDataTimeout(VideoFetcher::defaultNoDataTimeout);
        AppFlags::standard()->forgetCon();
        QTRY_COMPARE(downloadedFiles(), QStringList());
    }

    void fileIsStreamedWithProgressAndKeptPrivate()
    {
        // 300 × 1024 = 307,200 bytes, all of which must arrive and be counted.
        const QByteArray video = mp4Video(300 * 1024);
        routeVideo(200, video);
        HomeSubmission home;
        QSignalSpy progress(&home, &HomeSubmission::progressChanged);
        QSignalSpy exporter(&home, &HomeSubmission::showFileExporterChanged);
        home.submitLink(QString::fromLatin1(youTubeLink));
        QVERIFY(exporter.wait());
        QCOMPARE(job().progress().received, video.size());
        QCOMPARE(job().progress().total, video.size());
        QVERIFY(progress.count() >= 1);
        QCOMPARE(home.suggestedName(), QStringLiteral("A clip part 1 2.mp4"));
        const QFileInfo file(home.fileToShare().toLocalFile());
        // The downloaded copy is named by an uppercase UUID, not by the title.
        QVERIFY(QRegularExpression(
                    QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.mp4$"))
                    .match(file.fileName())
                    .hasMatch());
        QCOMPARE(file.absolutePath(), QDir(m_downloads.path()).absolutePath());
        // Neither group nor others may read the file.
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QFile content(file.filePath());
        QVERIFY(content.open(QIODevice::ReadOnly));
        QCOMPARE(content.readAll(), video);
    }

    void suggestedNameSaysWhatTheFileIs_data()
    {
        QTest::addColumn<QByteArray>("video");
        QTest::addColumn<QString>("name");
        QTest::addRow("MP4") << mp4Video(4096) << "A clip part 1 2.mp4";
        QTest::addRow("WebM") << webmVideo(4096) << "A clip part 1 2.webm";
    }

    // The name offered follows what arrived; the downloaded copy keeps its own name.
    void suggestedNameSaysWhatTheFileIs()
    {
        QFETCH(QByteArray, video);
        QFETCH(QString, name);
        routeVideo(200, video);
        HomeSubmission home;
        QSignalSpy exporter(&home, &HomeSubmission::showFileExporterChanged);
        home.submitLink(QString::fromLatin1(youTubeLink));
        QVERIFY(exporter.wait());
        QCOMPARE(home.suggestedName(), name);
        // The suggested name follows the content (".webm"), while the downloaded copy still ends
        // in ".mp4".
        QVERIFY(home.fileToShare().toLocalFile().endsWith(u".mp4"));
    }

    void failedFetchSaysWhyAndLeavesNoFile_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<StandInServer::Delivery>("delivery");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<SaveReason>("reason");
        const QByteArray video = mp4Video(64 * 1024);
        // A 404 counts as "not a video" rather than lost connection, even though its body is a
        // real video.
        QTest::addRow("404") << 404 << video << StandInServer::Complete
                             << "❌ Download error: the server answered 404 Stand-in" << SaveReason::NotAVideo;
        QTest::addRow("HTML page") << 200 << QByteArray("<!DOCTYPE html><html><body>Sign in</body></html>")
                                   << StandInServer::Complete << "❌ Download error: not a video"
                                   << SaveReason::NotAVideo;
        QTest::addRow("empty body") << 200 << QByteArray() << StandInServer::Complete
                                    << "❌ Download error: the answer is empty" << SaveReason::NotAVideo;
        QTest::addRow("too short to be a video")
            << 200 << QByteArray("\x00\x00\x00", 3) << StandInServer::Complete
            << "❌ Download error: not a video" << SaveReason::NotAVideo;
        // The error text of a cut transfer varies, so a trailing '*' marks a line that is matched
        // by prefix.
        QTest::addRow("truncated") << 200 << video << StandInServer::Truncated << "❌ Download error: *"
                                   << SaveReason::NoConnection;
        QTest::addRow("stalled") << 200 << video << StandInServer::Stalled
                                 << "❌ Download error: no data received for 0.3 s"
                                 << SaveReason::NoConnection;
        QTest::addRow("dropped") << 200 << video << StandInServer::Dropped << "❌ Download error: *"
                                 << SaveReason::NoConnection;
    }

    void failedFetchSaysWhyAndLeavesNoFile()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(StandInServer::Delivery, delivery);
        QFETCH(QString, logLine);
        QFETCH(SaveReason, reason);
        routeVideo(status, body, delivery);
        job().fetcher().setNoDataTimeout(std::chrono::milliseconds(300));
        HomeSubmission home;
        // QTest::ignoreMessage also fails the test if the line never comes, so each row proves its
        // log line. chopped(1) drops the '*', and ".+" needs at least one more character after the
        // escaped prefix.
        if (logLine.endsWith(u'*'))
            QTest::ignoreMessage(
                QtInfoMsg,
                QRegularExpression(QRegularExpression::escape(logLine.chopped(1)) + QStringLiteral(".+")));
        else
            QTest::ignoreMessage(QtInfoMsg, qPrintable(logLine));
        home.submitLink(QString::fromLatin1(youTubeLink));
        // Loading has begun when submitLink returns, before any answer arrives.
        QVERIFY(home.isLoading());
        QVERIFY(settles(home));
        QVERIFY(home.showInvalidAlert());
        QCOMPARE(home.failureReason(), reasonText(reason));
        QVERIFY(home.fileToShare().isEmpty());
        QVERIFY(!home.showFileExporter());
        QCOMPARE(downloadedFiles(), QStringList());
    }

    void cancelLeavesNoFileAndNoAlert()
    {
        // Stalled delivery keeps the download running, so the cancel below meets it mid-transfer.
        routeVideo(200, mp4Video(64 * 1024), StandInServer::Stalled);
        HomeSubmission home;
        home.submitLink(QString::fromLatin1(youTubeLink));
        QTRY_COMPARE(downloadedFiles().size(), 1); // the partial file is being written
        QVERIFY(home.canCancel());
        home.cancel();
        // Cancel stops loading at once, but the partial file disappears only later, hence the QTRY
        // below.
        QVERIFY(!home.isLoading());
        QVERIFY(!home.showInvalidAlert());
        QTRY_COMPARE(downloadedFiles(), QStringList());
        QVERIFY(!home.showInvalidAlert());
    }

    // The download belongs to the app: the screen that started it may close, and the next one takes over.
    void downloadOutlivesItsScreen()
    {
        routeVideo(200, mp4Video(200 * 1024));
        QSignalSpy finished(&job(), &SaveJob::finished);
        {
            // This screen is destroyed while the job runs; the job keeps going.
            HomeSubmission saver;
            saver.submitLink(QString::fromLatin1(youTubeLink));
            QVERIFY(saver.isLoading());
        }
        QVERIFY(job().isBusy());
        QVERIFY(finished.wait());
        HomeSubmission reopened;
        // A new screen takes over the job's finished state: still loading, with the export sheet
        // shown for the job's file.
        QVERIFY(reopened.isLoading());
        QVERIFY(reopened.showFileExporter());
        QCOMPARE(reopened.fileToShare(), job().file());

        reopened.exportSheetClosed();
        routeVideo(404, QByteArray());
        // Registered before submitting, since the line is logged while the job runs.
        QTest::ignoreMessage(QtInfoMsg, "❌ Download error: the server answered 404 Stand-in");
        {
            HomeSubmission saver;
            saver.submitLink(QString::fromLatin1(youTubeLink));
        }
        // The spy is made after the screen is gone: the failure arrives later, with no screen to
        // see it.
        QSignalSpy failed(&job(), &SaveJob::failed);
        QVERIFY(failed.wait());
        HomeSubmission afterwards; // a failure nobody saw is told by the next screen
        QVERIFY(afterwards.showInvalidAlert());
        // Marks the alert as seen, so the screen made after it shows none.
        afterwards.setShowInvalidAlert(false);
        HomeSubmission later;
        QVERIFY(!later.showInvalidAlert());
    }

    void columnReturnsHalfASecondAfterTheExportSheetCloses()
    {
        routeVideo(200, mp4Video(1024));
        HomeSubmission home;
        QSignalSpy exporter(&home, &HomeSubmission::showFileExporterChanged);
        home.submitLink(QString::fromLatin1(youTubeLink));
        QVERIFY(exporter.wait());
        // The sheet is hidden and then reported closed. The downloaded copy is deleted at once,
        // while loading ends no sooner than 450 ms after the close.
        home.setShowFileExporter(false);
        QElapsedTimer sinceClosed;
        sinceClosed.start();
        home.exportSheetClosed();
        QVERIFY(home.isLoading());
        QCOMPARE(downloadedFiles(), QStringList()); // exported: the downloaded copy is gone
        QVERIFY(settles(home));
        QVERIFY(sinceClosed.elapsed() >= 450);
        QVERIFY(home.fileToShare().isEmpty());
    }

    void linkSaverOnlyStores()
    {
        // With the con flag on, submitting only stores the link: it is trimmed, given https, and
        // no request is made.
        AppFlags::standard()->setCon(true);
        const int before = m_server.requestCount();
        HomeSubmission home;
        QVERIFY(home.con());
        home.submitLink(QStringLiteral("  www.youtube.com/watch?v=saved "));
        QVERIFY(isStored(QStringLiteral("https://www.youtube.com/watch?v=saved")));
        QVERIFY(!home.isLoading());
        QVERIFY(!home.showInvalidAlert());
        QCOMPARE(m_server.requestCount(), before);
    }

    void downloaderStoresAndChoosesItsService_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("stored"); // empty: nothing stored
        QTest::addColumn<bool>("alert");
        // These rows run without con. A link to another site is stored with no alert; blank input
        // is neither stored nor alerted; text that is no link alerts without storing; a YouTube
        // link with no video is both stored and alerted.
        QTest::addRow("other site") << "https://example.com/clip"
                                    << "https://example.com/clip" << false;
        QTest::addRow("empty") << ""
                               << "" << false;
        QTest::addRow("blanks") << "   \n"
                                << "" << false;
        QTest::addRow("not a link") << "not a link"
                                    << "" << true;
        QTest::addRow("YouTube without a video") << "https://www.youtube.com/@channel"
                                                 << "https://www.youtube.com/@channel" << true;
    }

    void downloaderStoresAndChoosesItsService()
    {
        QFETCH(QString, entered);
        QFETCH(QString, stored);
        QFETCH(bool, alert);
        const qsizetype linksBefore = LinkStore::shared().fetchLinks().size();
        const int requestsBefore = m_server.requestCount();
        HomeSubmission home;
        QVERIFY(!home.con());
        home.submitLink(entered);
        // Exactly one more stored link when the row expects one, none otherwise.
        QCOMPARE(LinkStore::shared().fetchLinks().size(), linksBefore + (stored.isEmpty() ? 0 : 1));
        if (!stored.isEmpty())
            QVERIFY(isStored(stored));
        QVERIFY(!home.isLoading());
        QCOMPARE(home.showInvalidAlert(), alert);
        if (alert)
            QCOMPARE(home.failureReason(), reasonText(SaveReason::NotAVideoLink));
        // No row reaches a service: the server's request count is unchanged.
        QCOMPARE(m_server.requestCount(), requestsBefore);
        // Marks the alert as seen so it is not carried to the next screen.
        home.setShowInvalidAlert(false);
    }

    // A failure belongs to the link that had it: the command line reports each link by the job's failure.
    void aFailureIsForgottenByTheNextLinkButNotByBlanks()
    {
        // Submitted straight to the job with no screen, so the failure stays unseen.
        job().submit(QStringLiteral("not a link"));
        QVERIFY(job().failureUnseen());
        const SaveJob::Submission other = job().submit(QStringLiteral("https://example.com/clip"));
        // A link to another site is stored but not started, and that clears the earlier failure.
        QVERIFY(other.stored && !other.started);
        QVERIFY(!job().failure());
        job().submit(QStringLiteral("not a link"));
        // Blank input stores nothing and keeps the failure from the "not a link" before it.
        QCOMPARE(job().submit(QStringLiteral("  ")).stored, false);
        QVERIFY(job().failureUnseen());
    }

    void conIsReadAgainOnRefresh()
    {
        HomeSubmission home;
        QVERIFY(!home.con());
        QSignalSpy changed(&home, &HomeSubmission::conChanged);
        AppFlags::standard()->setCon(true);
        // con is read again only on refresh, and the change is signalled exactly once.
        home.refresh();
        QVERIFY(home.con());
        QCOMPARE(changed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(HomeSubmissionTest)
#include "tst_homesubmission.moc"
