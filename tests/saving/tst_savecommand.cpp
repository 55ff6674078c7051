// `quillet save` as a user runs it: a real process, a loopback server, a fresh data folder and temporary
// folder.
#include "StandInServer.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Result of one child run; exitCode stays -1 when the process did not finish within the timeout.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

class SaveCommandTest final : public QObject
{
    Q_OBJECT

    StandInServer m_server;
    // The bytes the video route serves; every saved file must equal them exactly.
    QByteArray m_video;

    // Runs quillet with the services pointed at the stand-in; the event loop keeps serving meanwhile.
    Run quillet(const QStringList &args, const QString &dataDir, const QString &tempDir)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUILLET_DATA_DIR"), dataDir);
        // TMPDIR points at a per-test folder, so files left behind by a download can be looked for
        // afterwards.
        environment.insert(QStringLiteral("TMPDIR"), tempDir);
        // All three service overrides point at the same server, so each platform's lookup lands on
        // the routes set in initTestCase.
        for (const char *name :
             {"QUILLET_TIKTOK_SERVICE_URL", "QUILLET_YOUTUBE_SERVICE_URL", "QUILLET_INSTAGRAM_SERVICE_URL"})
            environment.insert(QString::fromLatin1(name), m_server.baseUrl());
        process.setProcessEnvironment(environment);
        // QSignalSpy::wait runs the event loop, so m_server can answer the child's requests;
        // QProcess::waitForFinished would block without serving them.
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(QStringLiteral(QUILLET_BINARY), args);
        if (!finished.wait(30000))
            return {};
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

private slots:
    void initTestCase()
    {
        // The explicit length of 12 keeps the leading zero bytes, which would otherwise end the
        // literal.
        m_video = QByteArray("\x00\x00\x00\x20"
                             "ftypisom",
                             12);
        // char(i * 7) wraps around, adding 200000 more bytes so the body is large.
        for (int i = 0; i < 200000; ++i)
            m_video += char(i * 7);
        // The video's full URL is embedded in each JSON reply below, so every lookup sends the
        // client on to /video.mp4.
        const QByteArray file = m_server.url("/video.mp4").toUtf8();
        m_server.route("GET", "/video.mp4", 200, m_video);
        // Three JSON shapes, one per lookup path, each naming the same video URL in a different
        // field.
        m_server.route("GET", "/media", 200, "{\"downloadUrl\":\"" + file + "\"}");
        m_server.route("GET", "/dl", 200,
                       "{\"formats\":[{\"mimeType\":\"video/mp4\",\"url\":\"" + file + "\"}]}");
        m_server.route("GET", "/convert", 200, "{\"media\":[{\"url\":\"" + file + "\"}]}");
    }

    void savesEachPlatformByteExact_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addRow("YouTube") << "https://www.youtube.com/watch?v=abc";
        // A link without a scheme checks that a bare host is still recognised.
        QTest::addRow("TikTok") << "tiktok.com/@u/video/1";
        QTest::addRow("Instagram") << "https://www.instagram.com/reel/abc/";
    }

    void savesEachPlatformByteExact()
    {
        QFETCH(QString, link);
        QTemporaryDir data, temp, target;
        const Run run = quillet({QStringLiteral("save"), link, QStringLiteral("--to"), target.path()},
                                data.path(), temp.path());
        QCOMPARE(run.exitCode, 0);
        // Standard output must hold exactly one line: the path of the saved file.
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        const QString saved = QString::fromLocal8Bit(lines.first());
        // The file must land directly in the --to folder.
        QCOMPARE(QFileInfo(saved).absolutePath(), QDir(target.path()).absolutePath());
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), m_video);
        // The success message goes to standard error, keeping standard output to the saved path.
        QVERIFY(run.err.contains("✅ Saved to: "));
    }

    void storesAnOtherSiteWithoutRequest()
    {
        QTemporaryDir data, temp, target;
        // An unchanged request count afterwards proves that no service was contacted for a link of
        // another site.
        const int before = m_server.requestCount();
        const Run run = quillet(
            {QStringLiteral("save"), QStringLiteral("example.com/a"), QStringLiteral("--to"), target.path()},
            data.path(), temp.path());
        QCOMPARE(run.exitCode, 0);
        // Nothing is downloaded, so no saved path is printed.
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(m_server.requestCount(), before);
        const Run library = quillet({QStringLiteral("library")}, data.path(), temp.path());
        QVERIFY2(library.out.contains("\thttps://example.com/a\n"), library.out.constData());
    }

    void destinationThatCannotBeWrittenFails()
    {
        QTemporaryDir data, temp, target;
        QString folder = QDir(target.path()).filePath(QStringLiteral("read-only"));
        QVERIFY(QDir().mkdir(folder));
        // Owner may read and enter but not write, so nothing can be created inside.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
#ifdef Q_OS_UNIX
        if (::geteuid() ==
            0) { // permissions do not stop root: a folder under a plain file cannot be made either
            QFile plain(QDir(target.path()).filePath(QStringLiteral("plain")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            // The plain file becomes the destination, so a folder under it cannot be created even
            // by root.
            folder = plain.fileName();
        }
#endif
        const Run run = quillet(
            {QStringLiteral("save"), QStringLiteral("https://youtu.be/abc"), QStringLiteral("--to"), folder},
            data.path(), temp.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QVERIFY(run.err.contains("❌ Failed to save video: "));
        QVERIFY(run.err.contains("URL is invalid\n"));
        // The temporary folder must hold no files, so a download must be removed when the save
        // fails.
        QDirIterator left(temp.path(), QDir::Files, QDirIterator::Subdirectories);
        QVERIFY2(!left.hasNext(), "a downloaded file was left behind");
        // Write permission is given back so QTemporaryDir can delete the folder when it is
        // destroyed.
        QFile::setPermissions(QDir(target.path()).filePath(QStringLiteral("read-only")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void oneFailureAmongSeveralLinks()
    {
        QTemporaryDir data, temp, target;
        // An invalid link next to a valid one: the valid one is still saved (one line on standard
        // output), yet the run as a whole exits with 1.
        const Run run =
            quillet({QStringLiteral("save"), QStringLiteral("a b"), QStringLiteral("https://youtu.be/abc"),
                     QStringLiteral("--to"), target.path()},
                    data.path(), temp.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out.count('\n'), 1);
        QVERIFY(run.err.contains("URL is invalid\n"));
    }

    void wrongUsage_data()
    {
        // Each row is a malformed command line that must end with exit code 2 and empty standard
        // output.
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
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
    }
};

QTEST_GUILESS_MAIN(SaveCommandTest)
#include "tst_savecommand.moc"
