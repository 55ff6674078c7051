// The file fetch's folder: where downloads go, and how leftovers of a killed run are cleared.
#include "SettingOverride.h"
#include "StandInServer.h"
#include "TestVideos.h"
#include "saving/download/VideoFetcher.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class VideoFetcherTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_downloads;
    StandInServer m_server;

private slots:
    // A killed run's partial goes at the next start, however new it is, unless a running fetch holds it.
    void staleDownloadsGoButNotOnesInUse()
    {
        const QDir folder(m_downloads.path());
        // Both .mp4 names share one shape while notes.txt does not; the test expects only the
        // unlocked .mp4 removed and the text file kept.
        const QString stale = folder.filePath(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001.mp4"));
        const QString inUse = folder.filePath(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000002.mp4"));
        const QString other = folder.filePath(QStringLiteral("notes.txt"));
        for (const QString &path : {stale, inUse, other}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("partial");
        }
        // The lock is taken on a descriptor of its own, so it stays held while
        // removeStaleDownloads works on the folder.
        const int held = ::open(QFile::encodeName(inUse).constData(), O_RDONLY);
        QVERIFY(held >= 0);
        QCOMPARE(::flock(held, LOCK_EX), 0); // as a running fetch holds its file
        VideoFetcher::removeStaleDownloads(folder.path());
        QVERIFY(!QFile::exists(stale));
        QVERIFY(QFile::exists(inUse));
        QVERIFY(QFile::exists(other));
        ::close(held);
        QVERIFY(QFile::remove(inUse));
        QVERIFY(QFile::remove(other));
    }

    // Another process clearing leftovers while fetches start never takes a file between its creation and its
    // lock: every fetch ends with its file.
    void fetchesSurviveAClearingOfLeftovers()
    {
        m_server.route("GET", "/video.mp4", 200, mp4Video(16 * 1024));
        // The destructor stops the loop and joins the thread even when a failed check returns
        // early from the slot, so the thread never outlives what it captured.
        struct Cleaner
        {
            std::atomic_bool clearing{true};
            std::unique_ptr<QThread> thread;
            ~Cleaner()
            {
                clearing = false;
                thread->wait();
            }
        } cleaner;
        cleaner.thread.reset(QThread::create([&] {
            // Clears in a tight loop, so it runs again and again while each fetch creates and
            // locks its file.
            while (cleaner.clearing)
                VideoFetcher::removeStaleDownloads(m_downloads.path());
        }));
        cleaner.thread->start();
        VideoFetcher fetcher;
        fetcher.setDownloadsFolder(m_downloads.path());
        // Sixty rounds give many chances to land a clearing between a file's creation and its
        // lock.
        for (int round = 0; round < 60; ++round) {
            QSignalSpy downloaded(&fetcher, &VideoFetcher::downloaded);
            QSignalSpy failed(&fetcher, &VideoFetcher::failed);
            fetcher.downloadVideo(m_server.url("/video.mp4"));
            // QTRY_VERIFY processes events until either signal has fired or its timeout passes.
            QTRY_VERIFY(downloaded.count() + failed.count() > 0);
            QCOMPARE(failed.count(), 0);
            // The first argument of downloaded is a file URL; the file must still exist, so the
            // clearer did not take it.
            QVERIFY(QFileInfo::exists(downloaded.first().first().toUrl().toLocalFile()));
            // Each round's file is released before the next download starts, so one fetch at a
            // time races the clearer.
            fetcher.releaseFile();
        }
    }

    void hostThatNeverFinishesFailsWithItsReason_data()
    {
        QTest::addColumn<StandInServer::Delivery>("delivery");
        QTest::addColumn<QByteArray>("announced"); // empty: the true length
        QTest::addColumn<QString>("logLine");      // a pattern
        QTest::addColumn<SaveReason>("reason");
        QTest::addColumn<QString>("reasonText");
        // With the settings below, the floor is 1024 bytes/s over 1 s; the trickled 4096-byte body
        // falls under it.
        QTest::addRow("trickles below the lowest speed")
            << StandInServer::Trickled << QByteArray()
            << "^❌ Download error: less than 1024 bytes/s received for 1 s$" << SaveReason::HostTooSlow
            << "The video host sent less than 1 KiB per second for 1 s.";
        // The reserve depends on the real disk holding the folder, so its size is matched by
        // pattern.
        QTest::addRow("announces 1 PiB")
            << StandInServer::Complete << QByteArray("1125899906842624")
            << "^❌ Failed to write video: 1.0 PiB announced, more than fits while keeping [0-9.]+ [MGT]iB "
               "free$"
            << SaveReason::NoSpace << "There is not enough space to save the video.";
    }

    // The settings reach the fetch, and the user reads why it failed.
    void hostThatNeverFinishesFailsWithItsReason()
    {
        QFETCH(StandInServer::Delivery, delivery);
        QFETCH(QByteArray, announced);
        QFETCH(QString, logLine);
        QFETCH(SaveReason, reason);
        QFETCH(QString, reasonText);
        // Both overrides stay in scope across the fetch; the expected texts show they became a
        // 1024 bytes/s floor over 1 s.
        const SettingOverride lowestSpeed("QUILLET_LOWEST_SPEED", "1024");
        const SettingOverride lowestSpeedTime("QUILLET_LOWEST_SPEED_TIME", "1");
        QVariantMap headers;
        if (!announced.isEmpty())
            headers.insert(QStringLiteral("Content-Length"), announced);
        m_server.route("GET", "/never.mp4", 200, mp4Video(4096), headers, delivery);
        VideoFetcher fetcher;
        fetcher.setDownloadsFolder(m_downloads.path());
        QSignalSpy failed(&fetcher, &VideoFetcher::failed);
        // QTest fails the slot if an ignored message never arrives, so this also checks that the
        // line is logged.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(logLine));
        fetcher.downloadVideo(m_server.url("/never.mp4"));
        QVERIFY(failed.wait(10000));
        const auto failure = failed.first().first().value<SaveFailure>();
        QCOMPARE(failure.reason, reason);
        QCOMPARE(failure.reasonText(), reasonText);
        // After a failure the folder holds no file, hidden ones included, so the partial download
        // is gone.
        QCOMPARE(QDir(m_downloads.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void downloadsFolderIsAlwaysAbsolute_data()
    {
        QTest::addColumn<QByteArray>("tmpdir"); // "-": not set
        QTest::addColumn<bool>("inTemp");
        // TEMP stands for the fresh temporary folder; only then does TMPDIR hold an absolute path.
        QTest::addRow("TMPDIR set") << QByteArray("TEMP") << true;
        QTest::addRow("TMPDIR missing") << QByteArray("-") << false;
        QTest::addRow("TMPDIR empty") << QByteArray("") << false;
        QTest::addRow("TMPDIR relative") << QByteArray("tmp") << false;
    }

    void downloadsFolderIsAlwaysAbsolute()
    {
        QFETCH(QByteArray, tmpdir);
        QFETCH(bool, inTemp);
        QTemporaryDir temp, cache;
        const QByteArray previousTmp = qgetenv("TMPDIR");
        const QByteArray previousCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        // "-" unsets TMPDIR; any other value, including empty and relative ones, is set as given.
        if (tmpdir == "-")
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir == "TEMP" ? temp.path().toUtf8() : tmpdir);
        const QString folder = VideoFetcher::defaultDownloadsFolder();
        // The environment is restored before any check, so a failing check cannot leave it changed
        // for later tests.
        qputenv("TMPDIR", previousTmp);
        qputenv("XDG_CACHE_HOME", previousCache);
        QVERIFY(QDir::isAbsolutePath(folder));
        // An absolute TMPDIR puts the folder under it; a missing, empty or relative one falls back
        // to XDG_CACHE_HOME.
        QVERIFY2(folder.startsWith(inTemp ? temp.path() : cache.path()), qPrintable(folder));
        // The folder must grant no group read, other read or other execute permission.
        QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
                 QFile::Permissions());
    }
};

QTEST_GUILESS_MAIN(VideoFetcherTest)
#include "tst_videofetcher.moc"
