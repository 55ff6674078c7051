// `quillet save` as a user runs it: a real process, a loopback server, a fresh data folder and temporary
// folder.
#include "SettingOverride.h"
#include "StandInServer.h"
#include "StoreTesting.h"
#include "TestVideos.h"
#include "UnsafeText.h"
#include "saving/download/SpaceReserve.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The files left anywhere under a temporary folder.
QStringList downloadsLeft(const QString &tempDir)
{
    QStringList files;
    // Hidden is included so files whose names start with a dot are counted too, and Subdirectories
    // reaches into any folder quillet makes under the temporary folder; an empty list is what the
    // tests take as nothing left behind.
    QDirIterator left(tempDir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (left.hasNext())
        files.append(left.next());
    return files;
}

// Gives the device number of the file system holding path, or 0 when stat fails; two failed
// lookups therefore compare equal, which makes the caller skip the test rather than run on an
// unknown layout.
dev_t deviceOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : dev_t(0);
}

// One finished quillet run: its exit code and everything it wrote to standard output and standard
// error. exitCode stays -1 when the run did not end in time, so any comparison with 0, 1 or 2 then
// fails.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

// Each test runs the quillet binary as a child process against m_server, which answers from inside
// this process, so the child is only served while this test spins the event loop.
class SaveCommandTest final : public QObject
{
    Q_OBJECT

    StandInServer m_server;
    // The bytes every service answer leads to by default; saved files are compared with it byte
    // for byte.
    QByteArray m_video;

    // Starts quillet with the services pointed at the stand-in.
    void start(QProcess &process, const QStringList &args, const QString &dataDir, const QString &tempDir)
    {
        // Starting from the whole current environment lets variables this process sets, such as
        // the SettingOverride values, reach the child.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Each test passes its own data folder, so stored links never carry over between tests
        // unless a test reuses a folder on purpose.
        environment.insert(QStringLiteral("QUILLET_DATA_DIR"), dataDir);
        // quillet's temporary files go under tempDir, which is the folder downloadsLeft later
        // inspects.
        environment.insert(QStringLiteral("TMPDIR"), tempDir);
        // All three services get the same base URL, so they are told apart only by path: as the
        // routes and the tests that change them show, TikTok asks for /media, YouTube for /dl and
        // Instagram for /convert.
        for (const char *name :
             {"QUILLET_TIKTOK_SERVICE_URL", "QUILLET_YOUTUBE_SERVICE_URL", "QUILLET_INSTAGRAM_SERVICE_URL"})
            environment.insert(QString::fromLatin1(name), m_server.baseUrl());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUILLET_BINARY), args);
    }

    // Waits for quillet to end; the event loop keeps serving meanwhile.
    static Run ended(QProcess &process)
    {
        // There is no wait when the process has already stopped or never started; after 30 s
        // without finished, an empty Run comes back and the caller's checks fail on exitCode -1.
        if (process.state() != QProcess::NotRunning && !QSignalSpy(&process, &QProcess::finished).wait(30000))
            return {};
        // Both outputs are read only once the process has ended, so each holds all the child
        // wrote.
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

    // The YouTube service's answer: one format, at `file`.
    static QByteArray youTubeAnswer(const QByteArray &file)
    {
        // file is put into the JSON unescaped, so it must hold no quote or backslash; the server's
        // own URLs are passed here.
        return "{\"formats\":[{\"mimeType\":\"video/mp4\",\"url\":\"" + file + "\"}]}";
    }

    Run quillet(const QStringList &args, const QString &dataDir, const QString &tempDir,
                const std::function<void()> &childSetUp = {})
    {
        QProcess process;
        // The modifier runs in the child after fork and before exec, so limits it sets apply to
        // quillet alone and not to the test process.
        if (childSetUp)
            process.setChildProcessModifier(childSetUp);
        start(process, args, dataDir, tempDir);
        return ended(process);
    }

private slots:
    void initTestCase()
    {
        // m_video is served at /video.mp4, and each service's default answer points at that same
        // URL, so every platform saves identical bytes.
        m_video = mp4Video(200032);
        const QByteArray file = m_server.url("/video.mp4").toUtf8();
        m_server.route("GET", "/video.mp4", 200, m_video);
        m_server.route("GET", "/media", 200, "{\"downloadUrl\":\"" + file + "\"}");
        m_server.route("GET", "/dl", 200, youTubeAnswer(file));
        m_server.route("GET", "/convert", 200, "{\"media\":[{\"url\":\"" + file + "\"}]}");
    }

    void savesEachPlatformByteExact_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("name");
        QTest::addRow("YouTube") << "https://www.youtube.com/watch?v=abc"
                                 << "YouTube abc.mp4";
        // The TikTok link has no scheme, so this row also shows that a bare host and path is
        // accepted.
        QTest::addRow("TikTok") << "tiktok.com/@u/video/1"
                                << "TikTok 1.mp4";
        QTest::addRow("Instagram") << "https://www.instagram.com/reel/abc/"
                                   << "Instagram abc.mp4";
    }

    void savesEachPlatformByteExact()
    {
        QFETCH(QString, link);
        QFETCH(QString, name);
        QTemporaryDir data, temp, target;
        const Run run = quillet({QStringLiteral("save"), link, QStringLiteral("--to"), target.path()},
                                data.path(), temp.path());
        QCOMPARE(run.exitCode, 0);
        // Standard output must hold exactly one line, the full path of the saved file.
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        const QString saved = QString::fromLocal8Bit(lines.first());
        QCOMPARE(QFileInfo(saved).absolutePath(), QDir(target.path()).absolutePath());
        QCOMPARE(QFileInfo(saved).fileName(), name);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), m_video);
        // The human-readable confirmation goes to standard error, which keeps standard output to
        // paths only.
        QVERIFY(run.err.contains("✅ Saved to: "));
        QVERIFY2(downloadsLeft(temp.path()).isEmpty(), "the downloaded copy was kept");

        // A second save of the same video never replaces the first.
        const Run again = quillet({QStringLiteral("save"), link, QStringLiteral("--to"), target.path()},
                                  data.path(), temp.path());
        QCOMPARE(again.exitCode, 0);
        // The second file sits next to the first with the suffix before the extension: "TikTok
        // 1.mp4" becomes "TikTok 1 (2).mp4"; replace works on a copy of name.
        QCOMPARE(QFileInfo(QString::fromLocal8Bit(again.out.trimmed())).fileName(),
                 QString(name).replace(u".mp4"_qs, u" (2).mp4"_qs));
    }

    void namesTheFileAfterWhatItIs_data()
    {
        QTest::addColumn<QString>("file"); // one of the container check's test videos
        QTest::addColumn<QString>("name");
        // Each file is read from VIDEOS_DIR, and the expected name carries the extension of what
        // the file is, not the .mp4 of the URL it is served from.
        for (const auto &[file, extension] : {std::pair{"fragmented.mp4", "mp4"},
                                              {"clip.mov", "mov"},
                                              {"clip.3gp", "3gp"},
                                              {"clip.3g2", "3g2"},
                                              {"clip.webm", "webm"},
                                              {"clip.mkv", "mkv"},
                                              {"clip.ts", "ts"},
                                              {"clip.m2ts", "m2ts"},
                                              {"clip.avi", "avi"},
                                              {"clip.flv", "flv"},
                                              {"clip.ogv", "ogv"},
                                              {"clip-mpeg2.mpg", "mpg"}})
            QTest::addRow("%s", file)
                << QString::fromLatin1(file) << QStringLiteral("YouTube abc.") + extension;
    }

    // The saved file is named after the container it turned out to be, whatever the service called it.
    void namesTheFileAfterWhatItIs()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFile source(QDir(QStringLiteral(VIDEOS_DIR)).filePath(file));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray video = source.readAll();
        // Every row is served under a .mp4 path, so only the content can lead to a different
        // extension.
        m_server.route("GET", "/other-video.mp4", 200, video);
        m_server.route("GET", "/dl", 200, youTubeAnswer(m_server.url("/other-video.mp4").toUtf8()));
        // The guard puts /dl back even when a check below returns early, so later tests again save
        // m_video.
        const auto restore = qScopeGuard([this] {
            m_server.route("GET", "/dl", 200, youTubeAnswer(m_server.url("/video.mp4").toUtf8()));
        });
        QTemporaryDir data, temp, target;
        const Run run =
            quillet({QStringLiteral("save"), QStringLiteral("https://www.youtube.com/watch?v=abc"),
                     QStringLiteral("--to"), target.path()},
                    data.path(), temp.path());
        // QVERIFY2 prints quillet's error output when the save failed.
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QString saved = QString::fromLocal8Bit(run.out.trimmed());
        QCOMPARE(QFileInfo(saved).fileName(), name);
        QFile savedFile(saved);
        QVERIFY(savedFile.open(QIODevice::ReadOnly));
        QCOMPARE(savedFile.readAll(), video);
    }

    // Two saves of one title into one folder at the same moment, the downloads on another file system than
    // the folder: two files, two paths, whichever finishes first.
    void concurrentSavesOfOneTitleKeepBoth()
    {
        QTemporaryDir data1, data2, target;
        // QTemporaryDir fills XXXXXX with a unique name; the folder lies in /dev/shm, which is
        // usually a file system in memory apart from the one holding target.
        QTemporaryDir temp(QStringLiteral("/dev/shm/quillet-save-XXXXXX"));
        // Skipped when the folder could not be made or lies on the same device as target, since
        // then the move into target would not cross file systems.
        if (!temp.isValid() || deviceOf(temp.path()) == deviceOf(target.path()))
            QSKIP("/dev/shm is not a file system of its own here");
        const QStorageInfo shm(temp.path());
        // room is given the space available and the total size of /dev/shm; with less than 1 MiB
        // of room the downloads could fail for lack of space instead of testing the race.
        if (SpaceReserve::room({shm.bytesAvailable(), shm.bytesTotal()}) < 1024 * 1024)
            QSKIP("/dev/shm is too small to keep the reserve a download leaves free");
        const QStringList args{QStringLiteral("save"), QStringLiteral("https://youtu.be/abc"),
                               QStringLiteral("--to"), target.path()};
        // Each process has its own data folder, but both share temp and target and ask for the
        // same title.
        QProcess first, second;
        // Both start before either is waited on, so their downloads overlap; while the test waits
        // for the first, the event loop serves both.
        start(first, args, data1.path(), temp.path());
        start(second, args, data2.path(), temp.path());
        const Run runs[] = {ended(first), ended(second)};
        // A set, because which process gets which name depends on which finishes first.
        QSet<QString> saved;
        for (const Run &run : runs) {
            QCOMPARE(run.exitCode, 0);
            QVERIFY2(run.err.contains("✅ Saved to: "), run.err.constData());
            saved.insert(QString::fromLocal8Bit(run.out.trimmed()));
        }
        // One run must get the plain name and the other the (2) name; any other pair, or one path
        // reported twice, fails.
        QCOMPARE(saved, (QSet<QString>{QDir(target.path()).filePath(QStringLiteral("YouTube abc.mp4")),
                                       QDir(target.path()).filePath(QStringLiteral("YouTube abc (2).mp4"))}));
        for (const QString &path : saved) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), m_video);
        }
        // Counting every entry, hidden ones included, shows no partial or extra file stayed in
        // target.
        QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                 2);
        QVERIFY(downloadsLeft(temp.path()).isEmpty());
    }

    void blankLinkIsNoLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addRow("empty") << "";
        QTest::addRow("blanks") << "   ";
    }

    void blankLinkIsNoLink()
    {
        QFETCH(QString, link);
        QTemporaryDir data, temp;
        // Comparing requestCount before and after shows the blank link was refused without any
        // request to the server.
        const int before = m_server.requestCount();
        const Run run = quillet({QStringLiteral("save"), link}, data.path(), temp.path());
        QCOMPARE(run.exitCode, 1);
        // The whole error output is fixed: the message, then "URL is invalid", each on its own
        // line.
        QCOMPARE(run.err, QByteArray("This is not a link to a video.\nURL is invalid\n"));
        QCOMPARE(m_server.requestCount(), before);
        const Run library = quillet({QStringLiteral("library")}, data.path(), temp.path());
        QVERIFY2(!library.out.contains("https://"), library.out.constData());
    }

    void htmlPageIsNoVideo()
    {
        QTemporaryDir data, temp, target;
        // /page answers with status 200 and HTML, so only the content shows it is not a video.
        m_server.route("GET", "/page", 200, "<html><body>Please sign in</body></html>");
        m_server.route("GET", "/convert", 200,
                       "{\"media\":[{\"url\":\"" + m_server.url("/page").toUtf8() + "\"}]}");
        const Run run = quillet({QStringLiteral("save"), QStringLiteral("https://www.instagram.com/p/x/"),
                                 QStringLiteral("--to"), target.path()},
                                data.path(), temp.path());
        // /convert is put back right after the run and before the checks, so a failed check cannot
        // leave Instagram pointed at /page.
        m_server.route("GET", "/convert", 200,
                       "{\"media\":[{\"url\":\"" + m_server.url("/video.mp4").toUtf8() + "\"}]}");
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(
            run.err.contains("❌ Download error: not a video\nThe video host refused the download or sent "
                             "something that is not a video.\nURL is invalid\n"),
            run.err.constData());
        // Neither a file in target nor one in temp may stay after the refused download.
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(downloadsLeft(temp.path()).isEmpty());
    }

    // A write error at the file layer (the file size limit stands in for a full disk) leaves nothing behind.
    void writeFailureLeavesNothing()
    {
        QTemporaryDir data, temp, target;
        const Run run = quillet({QStringLiteral("save"), QStringLiteral("https://youtu.be/abc"),
                                 QStringLiteral("--to"), target.path()},
                                data.path(), temp.path(), [] {
                                    // With SIGXFSZ ignored, a write past the limit fails with
                                    // EFBIG, reported as "File too large", instead of the signal
                                    // ending quillet.
                                    std::signal(SIGXFSZ, SIG_IGN);
                                    // Soft and hard limits of 64 KiB on the size of any file the
                                    // child writes.
                                    const rlimit limit{64 * 1024, 64 * 1024};
                                    ::setrlimit(RLIMIT_FSIZE, &limit);
                                });
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(
            run.err.contains("❌ Failed to write video: File too large\nThe video file could not be written."),
            run.err.constData());
        // Neither the finished file nor the partial download may stay after the failed write.
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(downloadsLeft(temp.path()).isEmpty());
    }

    void terminatedSaveRemovesItsPartialFile()
    {
        QTemporaryDir data, temp, target;
        // /stall.mp4 is served in the server's Stalled mode, and the TikTok answer on /media is
        // pointed at it.
        m_server.route("GET", "/stall.mp4", 200, m_video, {}, StandInServer::Stalled);
        m_server.route("GET", "/media", 200,
                       "{\"downloadUrl\":\"" + m_server.url("/stall.mp4").toUtf8() + "\"}");
        QProcess process;
        // The environment is built here instead of by start, and only the TikTok service is
        // pointed at the server.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUILLET_DATA_DIR"), data.path());
        environment.insert(QStringLiteral("TMPDIR"), temp.path());
        environment.insert(QStringLiteral("QUILLET_TIKTOK_SERVICE_URL"), m_server.baseUrl());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(QUILLET_BINARY),
                      {QStringLiteral("save"), QStringLiteral("https://www.tiktok.com/@u/video/9"),
                       QStringLiteral("--to"), target.path()});
        // Polls for up to 10 s until exactly one file exists under temp, so the download is under
        // way before the signal is sent.
        QTRY_COMPARE_WITH_TIMEOUT(downloadsLeft(temp.path()).size(), 1, 10000);
        process.terminate(); // SIGTERM
        // The spy is made after terminate, but finished can only be delivered while the event loop
        // runs, which wait does.
        QSignalSpy finished(&process, &QProcess::finished);
        QVERIFY(finished.wait(10000));
        // /media is restored before the checks so that a failed check cannot leave TikTok pointed
        // at the stalled file.
        m_server.route("GET", "/media", 200,
                       "{\"downloadUrl\":\"" + m_server.url("/video.mp4").toUtf8() + "\"}");
        // NormalExit with code 143, that is 128 plus SIGTERM's 15, means quillet caught the signal
        // and ended itself instead of being killed by it.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 143);
        // The partial file quillet had under temp must be gone, and nothing may have reached
        // target.
        QCOMPARE(downloadsLeft(temp.path()), QStringList());
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A service or a video host that trickles fails its own link within the limits set, and the batch goes
    // on.
    void tricklingLinksDoNotHoldUpTheBatch()
    {
        QTemporaryDir data, temp, target;
        // Each SettingOverride sets its variable in this process, and start copies this
        // environment, so quillet sees a 1 s service limit and a floor of 1024 bytes per second
        // held for 1 s.
        const SettingOverride serviceTime("QUILLET_SERVICE_TIME_LIMIT", "1");
        const SettingOverride lowestSpeed("QUILLET_LOWEST_SPEED", "1024");
        const SettingOverride lowestSpeedTime("QUILLET_LOWEST_SPEED_TIME", "1");
        const QByteArray video = m_server.url("/video.mp4").toUtf8();
        // The TikTok answer leads to /trickle.mp4, served in Trickled mode, so that download is
        // the one that falls below the speed floor.
        m_server.route("GET", "/trickle.mp4", 200, m_video, {}, StandInServer::Trickled);
        m_server.route("GET", "/media", 200,
                       "{\"downloadUrl\":\"" + m_server.url("/trickle.mp4").toUtf8() + "\"}");
        // Instagram's service answer itself is served in Trickled mode; the 1000 trailing blanks
        // keep it valid JSON while making it longer.
        m_server.route("GET", "/convert", 200,
                       "{\"media\":[{\"url\":\"" + video + "\"}]}" + QByteArray(1000, ' '), {},
                       StandInServer::Trickled);
        // Three links in one command: TikTok and Instagram are set up to fail, while YouTube,
        // through the untouched /dl, still saves.
        const Run run =
            quillet({QStringLiteral("save"), QStringLiteral("https://www.tiktok.com/@u/video/1"),
                     QStringLiteral("https://www.instagram.com/reel/abc/"),
                     QStringLiteral("https://youtu.be/abc"), QStringLiteral("--to"), target.path()},
                    data.path(), temp.path());
        // Both routes are restored before the checks, so a failed check cannot leave them
        // trickling for later tests.
        m_server.route("GET", "/media", 200, "{\"downloadUrl\":\"" + video + "\"}");
        m_server.route("GET", "/convert", 200, "{\"media\":[{\"url\":\"" + video + "\"}]}");
        // Exit code 1 because at least one link failed, even though one was saved.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("❌ Download error: less than 1024 bytes/s received for 1 s\n"
                                  "The video host sent less than 1 KiB per second for 1 s.\n"),
                 run.err.constData());
        QVERIFY2(run.err.contains("Request error: no whole answer within 1 s\n"
                                  "The download service did not answer within 1 s.\n"),
                 run.err.constData());
        // Only the YouTube file reaches target, which shows the batch went on past both failures.
        QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("YouTube abc.mp4")});
        QVERIFY(downloadsLeft(temp.path()).isEmpty());
    }

    void storesAnOtherSiteWithoutRequest()
    {
        QTemporaryDir data, temp, target;
        const int before = m_server.requestCount();
        // example.com is none of the three platforms, so the link is only stored and nothing is
        // downloaded.
        const Run run = quillet(
            {QStringLiteral("save"), QStringLiteral("example.com/a"), QStringLiteral("--to"), target.path()},
            data.path(), temp.path());
        QCOMPARE(run.exitCode, 0);
        // Nothing is saved, so no path is written.
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(m_server.requestCount(), before);
        const Run library = quillet({QStringLiteral("library")}, data.path(), temp.path());
        QVERIFY2(library.out.contains("\thttps://example.com/a\n"), library.out.constData());
    }

    // A link the store cannot write before the command ends (another process holds the write lock for
    // longer than the store waits) is not reported as saved.
    void linkTheStoreCannotWriteFails()
    {
        QTemporaryDir data, temp, target;
        // The first save creates Model.sqlite in the data folder and stores example.com/first.
        QCOMPARE(
            quillet({QStringLiteral("save"), QStringLiteral("example.com/first")}, data.path(), temp.path())
                .exitCode,
            0);
        StoreTesting::OtherConnection other(QDir(data.path()).filePath(QStringLiteral("Model.sqlite")));
        // BEGIN IMMEDIATE takes SQLite's write lock at once and holds it until ROLLBACK.
        QVERIFY(other.exec("BEGIN IMMEDIATE"));
        const Run locked =
            quillet({QStringLiteral("save"), QStringLiteral("example.com/second")}, data.path(), temp.path());
        // The lock is released before the checks and before the library command opens the same
        // store.
        QVERIFY(other.exec("ROLLBACK"));
        QCOMPARE(locked.exitCode, 1);
        QVERIFY2(locked.err.contains("A link could not be stored: database is locked\n"),
                 locked.err.constData());
        const Run library = quillet({QStringLiteral("library")}, data.path(), temp.path());
        QVERIFY2(library.out.contains("https://example.com/first"), library.out.constData());
        QVERIFY2(!library.out.contains("https://example.com/second"), library.out.constData());
    }

    // The lock goes the moment the command has reported the link as not stored, while the process still
    // ends: the link stays out, as reported, so that running the command again does not store it twice.
    void linkReportedAsNotStoredStaysOut()
    {
        QTemporaryDir data, temp;
        // Running library first creates the store, so there is a file to open and lock.
        QCOMPARE(quillet({QStringLiteral("library")}, data.path(), temp.path()).exitCode, 0); // the store
        // Kept in a unique_ptr so the slot below can close the connection, and with it the lock,
        // in the middle of the run.
        auto other = std::make_unique<StoreTesting::OtherConnection>(
            QDir(data.path()).filePath(QStringLiteral("Model.sqlite")));
        QVERIFY(other->exec("BEGIN IMMEDIATE"));
        QProcess process;
        QByteArray err;
        // Error output may arrive in pieces, so it is gathered in err before being searched.
        connect(&process, &QProcess::readyReadStandardError, this, [&] {
            err += process.readAllStandardError();
            if (err.contains("could not be stored"))
                other.reset(); // the lock goes with the connection
        });
        start(process, {QStringLiteral("save"), QStringLiteral("example.com/once")}, data.path(),
              temp.path());
        const Run run = ended(process);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(err.contains("A link could not be stored: database is locked\n"), err.constData());
        // A null other shows the slot saw the message and dropped the lock while quillet was still
        // running.
        QVERIFY(!other);
        const Run library = quillet({QStringLiteral("library")}, data.path(), temp.path());
        QCOMPARE(library.exitCode, 0);
        // Empty library output shows quillet did not store the link after the lock went.
        QCOMPARE(library.out, QByteArray());
    }

    void destinationThatCannotBeWrittenFails()
    {
        QTemporaryDir data, temp, target;
        QString folder = QDir(target.path()).filePath(QStringLiteral("read-only"));
        QVERIFY(QDir().mkdir(folder));
        // The owner may list and enter the folder but not create files in it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (::geteuid() ==
            0) { // permissions do not stop root: a folder under a plain file cannot be made either
            QFile plain(QDir(target.path()).filePath(QStringLiteral("plain")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            // As root, --to names the plain file itself.
            folder = plain.fileName();
        }
        const Run run = quillet(
            {QStringLiteral("save"), QStringLiteral("https://youtu.be/abc"), QStringLiteral("--to"), folder},
            data.path(), temp.path());
        QCOMPARE(run.exitCode, 1);
        // A failed save writes no path on standard output.
        QCOMPARE(run.out, QByteArray());
        QVERIFY(run.err.contains("❌ Failed to save video: "));
        QVERIFY(run.err.contains("URL is invalid\n"));
        // The download made before the failed save must not stay under temp.
        QVERIFY2(downloadsLeft(temp.path()).isEmpty(), "a downloaded file was left behind");
        // Write permission is given back so that QTemporaryDir can delete the folder.
        QFile::setPermissions(QDir(target.path()).filePath(QStringLiteral("read-only")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void oneFailureAmongSeveralLinks()
    {
        QTemporaryDir data, temp, target;
        // "a b" is not a valid link, while the YouTube link is.
        const Run run =
            quillet({QStringLiteral("save"), QStringLiteral("a b"), QStringLiteral("https://youtu.be/abc"),
                     QStringLiteral("--to"), target.path()},
                    data.path(), temp.path());
        QCOMPARE(run.exitCode, 1);
        // Exactly one path is written: the valid link is still saved, yet the exit code is 1.
        QCOMPARE(run.out.count('\n'), 1);
        QVERIFY(run.err.contains("URL is invalid\n"));
    }

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addRow("no link") << QStringList{QStringLiteral("save")};
        QTest::addRow("--to without folder") << QStringList{
            QStringLiteral("save"), QStringLiteral("https://youtu.be/a"), QStringLiteral("--to")};
        QTest::addRow("unknown option") << QStringList{QStringLiteral("save"), QStringLiteral("--fast"),
                                                       QStringLiteral("https://youtu.be/a")};
    }

    void wrongUsage()
    {
        QFETCH(QStringList, args);
        QTemporaryDir data, temp;
        const Run run = quillet(args, data.path(), temp.path());
        // Wrong usage exits with 2, apart from the 1 of a failed link, and writes nothing on
        // standard output.
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
    }

    // An unknown option is repeated in the error, quoted: it can neither drive the terminal nor start a line.
    void unknownOptionIsQuoted_data() { UnsafeText::addRows(); }

    void unknownOptionIsQuoted()
    {
        // UnsafeText::addRows supplies each raw text and the quoted form it must have in the
        // error.
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QTemporaryDir data, temp;
        const Run run =
            quillet({QStringLiteral("save"), QStringLiteral("--") + text}, data.path(), temp.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        // firstRawControl gives 0 when the error output holds no raw control character.
        QCOMPARE(UnsafeText::firstRawControl(run.err), char32_t(0));
        // The whole error is fixed: the option as quoted, then the usage line.
        QCOMPARE(run.err, (QStringLiteral("quillet save: unknown option --") + quoted +
                           QStringLiteral("\nUsage: quillet save LINK... [--to DIR]\n"))
                              .toUtf8());
    }
};

// QTEST_GUILESS_MAIN gives a QCoreApplication, whose event loop serves the test server and
// delivers QProcess signals.
QTEST_GUILESS_MAIN(SaveCommandTest)
#include "tst_savecommand.moc"
