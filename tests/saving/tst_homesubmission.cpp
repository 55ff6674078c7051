// The home screen's submit flow and the file fetch behind it, with a real link store and a loopback server.
#include "StandInServer.h"
#include "platform/UserDefaults.h"
#include "saving/CoreDataManager.h"
#include "saving/HomeSubmission.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr auto youTubeLink = "https://www.youtube.com/watch?v=abc";

bool settles(HomeSubmission &home)
{
    // Returns at once when nothing is loading. Otherwise it waits up to 10 s for one
    // isLoadingChanged and requires that loading has ended.
    if (!home.isLoading())
        return true;
    QSignalSpy loading(&home, &HomeSubmission::isLoadingChanged);
    return loading.wait(10000) && !home.isLoading();
}

bool isStored(const QString &link)
{
    // Reads the shared store rather than one owned by a HomeSubmission; comparing the optional URL
    // with the link is false for a row with no URL.
    const QList<SubmittedLink> links = CoreDataManager::shared().fetchLinks();
    return std::any_of(links.cbegin(), links.cend(),
                       [&](const SubmittedLink &stored) { return stored.originalUrl == link; });
}

} // namespace

class HomeSubmissionTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataDir;
    QTemporaryDir m_downloads;
    StandInServer m_server;

    // The YouTube service answers with the address of /video.mp4, which the test scripts.
    void routeVideo(int status, const QByteArray &body,
                    StandInServer::Delivery delivery = StandInServer::Complete)
    {
        // The answer points at /video.mp4 on the same server, so the fetch makes a second request
        // there, which gets the scripted status, body and delivery.
        const QByteArray answer = "{\"formats\":[{\"mimeType\":\"video/mp4\",\"url\":\"" +
                                  m_server.url("/video.mp4").toUtf8() + "\"}]}";
        m_server.route("GET", "/dl", 200, answer);
        m_server.route("GET", "/video.mp4", status, body, {}, delivery);
    }

    [[nodiscard]] QStringList downloadedFiles() const
    {
        return QDir(m_downloads.path()).entryList(QDir::Files);
    }

private slots:
    void initTestCase()
    {
        qputenv("QUILLET_DATA_DIR", m_dataDir.path().toUtf8());
        qputenv("QUILLET_YOUTUBE_SERVICE_URL", m_server.baseUrl().toUtf8());
        qputenv("QUILLET_TIKTOK_SERVICE_URL", m_server.baseUrl().toUtf8());
        qputenv("QUILLET_INSTAGRAM_SERVICE_URL", m_server.baseUrl().toUtf8());
    }

    void cleanup()
    {
        // Removes fetched files and the "con" setting, so each test starts with an empty folder
        // and "con" unset.
        for (const QString &name : downloadedFiles())
            QFile::remove(QDir(m_downloads.path()).filePath(name));
        UserDefaults::standard()->removeObject(QStringLiteral("con"));
    }

    void fileIsStreamedWithProgressAndKeptPrivate()
    {
        const QByteArray video(300 * 1024, 'v');
        routeVideo(200, video);
        HomeSubmission home;
        home.fetcher().setDownloadsFolder(m_downloads.path());
        QSignalSpy progress(&home, &HomeSubmission::progressChanged);
        home.submitLink(QString::fromLatin1(youTubeLink));
        QSignalSpy exporter(&home, &HomeSubmission::showFileExporterChanged);
        QVERIFY(exporter.wait());
        // The 300 KiB body must be counted in full both as received and as total.
        QCOMPARE(home.bytesReceived(), video.size());
        QCOMPARE(home.bytesTotal(), video.size());
        QVERIFY(progress.count() >= 1);
        const QFileInfo file(home.fileToShare().toLocalFile());
        // The file name is an uppercase 8-4-4-4-12 hex identifier followed by ".mp4".
        QVERIFY(QRegularExpression(
                    QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.mp4$"))
                    .match(file.fileName())
                    .hasMatch());
        QCOMPARE(file.absolutePath(), QDir(m_downloads.path()).absolutePath());
        // Neither group nor others may read the fetched file.
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QFile content(file.filePath());
        QVERIFY(content.open(QIODevice::ReadOnly));
        QCOMPARE(content.readAll(), video);
    }

    void failedFetchEndsLoadingAndLeavesNoFile_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<StandInServer::Delivery>("delivery");
        QTest::addColumn<QString>("logLine");
        QTest::addRow("404") << 404 << StandInServer::Complete
                             << "❌ Download error: the server answered 404 Stand-in";
        // A trailing '*' marks a prefix: the rest of the line is matched by ".+" after the escaped
        // prefix.
        QTest::addRow("truncated") << 200 << StandInServer::Truncated << "❌ Download error: *";
        QTest::addRow("stalled") << 200 << StandInServer::Stalled
                                 << "❌ Download error: no data received for 0.3 s";
        QTest::addRow("dropped") << 200 << StandInServer::Dropped << "❌ Download error: *";
    }

    void failedFetchEndsLoadingAndLeavesNoFile()
    {
        QFETCH(int, status);
        QFETCH(StandInServer::Delivery, delivery);
        QFETCH(QString, logLine);
        routeVideo(status, QByteArray(64 * 1024, 'v'), delivery);
        HomeSubmission home;
        home.fetcher().setDownloadsFolder(m_downloads.path());
        // The 300 ms no-data timeout is what the stalled row's "0.3 s" log line reports.
        home.fetcher().setNoDataTimeout(std::chrono::milliseconds(300));
        if (logLine.endsWith(u'*'))
            QTest::ignoreMessage(
                QtInfoMsg,
                QRegularExpression(QRegularExpression::escape(logLine.chopped(1)) + QStringLiteral(".+")));
        else
            QTest::ignoreMessage(QtInfoMsg, qPrintable(logLine));
        home.submitLink(QString::fromLatin1(youTubeLink));
        QVERIFY(home.isLoading());
        // Every failure must end loading, raise the invalid alert and leave no file behind.
        QVERIFY(settles(home));
        QVERIFY(home.showInvalidAlert());
        QVERIFY(home.fileToShare().isEmpty());
        QVERIFY(!home.showFileExporter());
        QCOMPARE(downloadedFiles(), QStringList());
    }

    void columnReturnsHalfASecondAfterTheExportSheetCloses()
    {
        routeVideo(200, "video");
        HomeSubmission home;
        home.fetcher().setDownloadsFolder(m_downloads.path());
        home.submitLink(QString::fromLatin1(youTubeLink));
        QSignalSpy exporter(&home, &HomeSubmission::showFileExporterChanged);
        QVERIFY(exporter.wait());
        // The sheet is hidden and then reported closed; loading stays on and the file is kept
        // until the delay ends.
        home.setShowFileExporter(false);
        QElapsedTimer sinceClosed;
        sinceClosed.start();
        home.exportSheetClosed();
        QVERIFY(home.isLoading());
        QVERIFY(!home.fileToShare().isEmpty());
        QVERIFY(settles(home));
        // 450 ms rather than 500 leaves a margin for timer accuracy.
        QVERIFY(sinceClosed.elapsed() >= 450);
        QVERIFY(home.fileToShare().isEmpty());
        // The file still in the folder shows that ending the cycle clears only the reference, not
        // the file.
        QCOMPARE(downloadedFiles().size(), 1); // the fetched file outlives the cycle
    }

    void linkSaverOnlyStores()
    {
        UserDefaults::standard()->setBool(QStringLiteral("con"), true);
        const int before = m_server.requestCount();
        HomeSubmission home;
        QVERIFY(home.con());
        home.submitLink(QStringLiteral("  www.youtube.com/watch?v=saved "));
        QVERIFY(isStored(QStringLiteral("https://www.youtube.com/watch?v=saved")));
        QVERIFY(!home.isLoading());
        QVERIFY(!home.showInvalidAlert());
        // With "con" set, the link is only stored and no request reaches the server.
        QCOMPARE(m_server.requestCount(), before);
    }

    void downloaderStoresAndChoosesItsService()
    {
        HomeSubmission home;
        QVERIFY(!home.con());
        home.submitLink(QStringLiteral("https://example.com/clip"));
        QVERIFY(isStored(QStringLiteral("https://example.com/clip")));
        QVERIFY(!home.isLoading());
        QVERIFY(!home.showInvalidAlert());

        // An empty submission raises no alert; text that is not a link raises one and is not
        // stored.
        home.submitLink(QString());
        QVERIFY(!home.showInvalidAlert());
        home.submitLink(QStringLiteral("not a link"));
        QVERIFY(home.showInvalidAlert());
        QVERIFY(!isStored(QStringLiteral("https://not a link")));
    }

    void conIsReadAgainOnRefresh()
    {
        HomeSubmission home;
        QVERIFY(!home.con());
        QSignalSpy changed(&home, &HomeSubmission::conChanged);
        UserDefaults::standard()->setBool(QStringLiteral("con"), true);
        // refresh reads "con" again and emits conChanged exactly once for the change.
        home.refresh();
        QVERIFY(home.con());
        QCOMPARE(changed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(HomeSubmissionTest)
#include "tst_homesubmission.moc"
