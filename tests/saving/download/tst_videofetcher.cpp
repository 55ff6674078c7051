// The file fetch's folder: where downloads go, and how leftovers of a killed run are cleared.
#include "StandInServer.h"
#include "TestVideos.h"
#include "saving/download/VideoFetcher.h"

#include <QDir>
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
        const QString stale = folder.filePath(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001.mp4"));
        const QString inUse = folder.filePath(QStringLiteral("0A1B2C3D-0000-4000-8000-000000000002.mp4"));
        const QString other = folder.filePath(QStringLiteral("notes.txt"));
        for (const QString &path : {stale, inUse, other}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("partial");
        }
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
            while (cleaner.clearing)
                VideoFetcher::removeStaleDownloads(m_downloads.path());
        }));
        cleaner.thread->start();
        VideoFetcher fetcher;
        fetcher.setDownloadsFolder(m_downloads.path());
        for (int round = 0; round < 60; ++round) {
            QSignalSpy downloaded(&fetcher, &VideoFetcher::downloaded);
            QSignalSpy failed(&fetcher, &VideoFetcher::failed);
            fetcher.downloadVideo(m_server.url("/video.mp4"));
            QTRY_VERIFY(downloaded.count() + failed.count() > 0);
            QCOMPARE(failed.count(), 0);
            QVERIFY(QFileInfo::exists(downloaded.first().first().toUrl().toLocalFile()));
            fetcher.releaseFile();
        }
    }

    void downloadsFolderIsAlwaysAbsolute_data()
    {
        QTest::addColumn<QByteArray>("tmpdir"); // "-": not set
        QTest::addColumn<bool>("inTemp");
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
        if (tmpdir == "-")
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir == "TEMP" ? temp.path().toUtf8() : tmpdir);
        const QString folder = VideoFetcher::defaultDownloadsFolder();
        qputenv("TMPDIR", previousTmp);
        qputenv("XDG_CACHE_HOME", previousCache);
        QVERIFY(QDir::isAbsolutePath(folder));
        QVERIFY2(folder.startsWith(inTemp ? temp.path() : cache.path()), qPrintable(folder));
        QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther),
                 QFile::Permissions());
    }
};

QTEST_GUILESS_MAIN(VideoFetcherTest)
#include "tst_videofetcher.moc"
