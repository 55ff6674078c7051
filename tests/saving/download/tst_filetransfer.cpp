// One file transfer against hosts that never finish: the disk's reserve, and the lowest speed.
#include "StandInServer.h"
#include "TestVideos.h"
#include "saving/download/FileTransfer.h"
#include "saving/download/SpaceReserve.h"
#include "saving/download/SpeedFloor.h"

#include <QTemporaryFile>
#include <QTest>
#include <QThread>

#include <memory>

#include <sys/stat.h>

namespace {

constexpr qint64 MiB = 1024 * 1024;
using Samples = QList<QPair<int, qint64>>; // ms since the start, bytes received by then
constexpr qint64 GiB = 1024 * MiB;

// Reads the current size of the open file with fstat, or -1 when fstat fails; the probe and the
// final checks read the same file the transfer is writing.
qint64 sizeOf(int fileDescriptor)
{
    struct stat info;
    return ::fstat(fileDescriptor, &info) == 0 ? qint64(info.st_size) : -1;
}

// A file system of 1 GiB (so a reserve of 256 MiB) whose free space shrinks as the file grows: `room` bytes
// fit beside the reserve before the file's first byte.
FileTransfer::StorageProbe shrinkingDisk(qint64 room)
{
    // With the file still empty, free space is reserve + room: for room 3 MiB that is 256 + 3 =
    // 259 MiB, falling to exactly 256 MiB once 3 MiB are written, so at most room bytes fit before
    // the reserve.
    return [room](int fileDescriptor) {
        const qint64 total = GiB;
        return SpaceReserve::Storage{SpaceReserve::reserveOf(total) + room - sizeOf(fileDescriptor), total};
    };
}

// Runs the transfer on a thread of its own, as the fetcher does, while this thread's event loop serves.
FileTransfer::Outcome transferred(FileTransfer &transfer, int fileDescriptor)
{
    // The worker thread writes outcome through the reference capture, and it is read here only
    // after that thread has finished or been waited on.
    FileTransfer::Outcome outcome;
    const FileTransfer::Progress progress = [](qint64, qint64) {};
    std::unique_ptr<QThread> thread(
        QThread::create([&] { outcome = transfer.run(fileDescriptor, progress); }));
    thread->start();
    if (!QTest::qWaitFor([&] { return thread->isFinished(); }, 20000)) {
        transfer.cancel();
        thread->wait();
    }
    return outcome;
}

} // namespace

class FileTransferTest final : public QObject
{
    Q_OBJECT

    StandInServer m_server;

private slots:
    void reserveStaysFree_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("fits");
        // A small disk keeps 256 MiB, a large one 2% of its size.
        QTest::addRow("small disk, up to 256 MiB") << 300 * MiB << GiB << 44 * MiB << true;
        QTest::addRow("small disk, a byte into 256 MiB") << 300 * MiB << GiB << 44 * MiB + 1 << false;
        // 1024 GiB keeps 1024 GiB / 50, about 20.5 GiB, so with 30 GiB free the limit is 30 GiB
        // minus that.
        QTest::addRow("large disk, up to 2%%")
            << 30 * GiB << 1024 * GiB << 30 * GiB - 1024 * GiB / 50 << true;
        QTest::addRow("large disk, a byte into 2%%")
            << 30 * GiB << 1024 * GiB << 30 * GiB - 1024 * GiB / 50 + 1 << false;
        // 100 MiB free is already under the 256 MiB reserve, so even a single byte is refused.
        QTest::addRow("less free than the reserve") << 100 * MiB << GiB << qint64(1) << false;
        QTest::addRow("1 PiB announced") << 1024 * GiB << 1024 * GiB << 1024 * 1024 * GiB << false;
        // Free and total of -1 describe a disk that could not be measured; the expectation is that
        // any size then fits, even 1 PiB.
        QTest::addRow("unknown disk") << qint64(-1) << qint64(-1) << 1024 * 1024 * GiB << true;
    }

    void reserveStaysFree()
    {
        QFETCH(qint64, free);
        QFETCH(qint64, total);
        QFETCH(qint64, bytes);
        QFETCH(bool, fits);
        QCOMPARE(SpaceReserve::fits({free, total}, bytes), fits);
    }

    void lowestSpeed_data()
    {
        QTest::addColumn<Samples>("samples");
        QTest::addColumn<int>("tripsAt"); // the sample that fails it; -1: none
        // 1 KiB/s averaged over 10 s.
        QTest::addRow("nothing for a whole window") << Samples{{0, 0}, {10000, 0}} << 1;
        // 9999 ms is one millisecond short of a whole window, so no verdict is reached yet.
        QTest::addRow("nothing, but not a whole window yet") << Samples{{0, 0}, {9999, 0}} << -1;
        // 10240 bytes by 10000 ms is exactly the floor and passes, and every later 5 s step gains
        // the same 5120 bytes.
        QTest::addRow("steady at the lowest speed")
            << Samples{{0, 0}, {5000, 5120}, {10000, 10240}, {15000, 15360}} << -1;
        QTest::addRow("a byte short over the window") << Samples{{0, 0}, {10000, 10239}} << 1;
        // 102400 bytes by 10000 ms is ten times the floor, so nine idle seconds at the start do
        // not fail it.
        QTest::addRow("slow start, then fast")
            << Samples{{0, 0}, {9000, 0}, {9500, 102400}, {10000, 102400}} << -1;
        // At 10000 ms the window back to 0 still holds the MiB; at 11001 ms nothing has come since
        // 1000 ms, over 10 s ago, so sample 3 fails.
        QTest::addRow("fast, then a window of nothing")
            << Samples{{0, 0}, {1000, MiB}, {10000, MiB}, {11001, MiB}} << 3;
        // 5 bytes by 10000 ms is far below 10240, so sample 5, the first one a whole window in,
        // fails.
        QTest::addRow("a byte every two seconds")
            << Samples{{0, 0}, {2000, 1}, {4000, 2}, {6000, 3}, {8000, 4}, {10000, 5}} << 5;
    }

    void lowestSpeed()
    {
        QFETCH(Samples, samples);
        QFETCH(int, tripsAt);
        SpeedFloor floor(1024, std::chrono::seconds(10));
        // A default time point is the clock's epoch; only the offsets added to it matter to the
        // floor.
        const SpeedFloor::Clock::time_point start;
        int tripped = -1;
        // The loop stops at the first failing sample, so tripped holds its index or stays -1.
        for (int i = 0; i < samples.size() && tripped < 0; ++i) {
            if (floor.tooSlow(start + std::chrono::milliseconds(samples.at(i).first), samples.at(i).second))
                tripped = i;
        }
        QCOMPARE(tripped, tripsAt);
        // A floor of 0 bytes/s never fails, even after an hour with nothing received.
        QVERIFY(!SpeedFloor(0, std::chrono::seconds(10)).tooSlow(start + std::chrono::hours(1), 0));
    }

    void announcedLengthMustLeaveTheReserve_data()
    {
        QTest::addColumn<QByteArray>("announced"); // empty: the true length
        QTest::addColumn<qint64>("room");          // -1: the real disk
        QTest::addColumn<bool>("fits");
        // The rows' room comes from the true body size: one byte less than the video must be
        // refused, and exactly its size accepted.
        const QByteArray video = mp4Video(64 * 1024);
        QTest::addRow("1 PiB on the real disk") << QByteArray("1125899906842624") << qint64(-1) << false;
        QTest::addRow("a byte more than fits") << QByteArray() << video.size() - 1 << false;
        QTest::addRow("just what fits") << QByteArray() << video.size() << true;
    }

    void announcedLengthMustLeaveTheReserve()
    {
        QFETCH(QByteArray, announced);
        QFETCH(qint64, room);
        QFETCH(bool, fits);
        const QByteArray video = mp4Video(64 * 1024);
        QVariantMap headers;
        // A Content-Length given here replaces the true length the server would send; an empty
        // announced keeps the true one.
        if (!announced.isEmpty())
            headers.insert(QStringLiteral("Content-Length"), announced);
        m_server.route("GET", "/video.mp4", 200, video, headers);
        QTemporaryFile file;
        QVERIFY(file.open());
        FileTransfer transfer(QUrl(m_server.url("/video.mp4")), std::chrono::seconds(10));
        // room -1 leaves the transfer's own probe of the real disk in place, where 1 PiB cannot
        // fit.
        if (room >= 0)
            transfer.setStorageProbe(shrinkingDisk(room));
        const FileTransfer::Outcome outcome = transferred(transfer, file.handle());
        if (fits) {
            QCOMPARE(outcome.problem, QString());
            QVERIFY(file.seek(0));
            QCOMPARE(file.readAll(), video);
            return;
        }
        QCOMPARE(outcome.reason, SaveReason::NoSpace);
        QVERIFY2(outcome.problem.contains(u"announced, more than fits while keeping"),
                 qPrintable(outcome.problem));
        QCOMPARE(outcome.received, 0); // refused before the body
        // Nothing reached the file either, so the refusal came before any write.
        QCOMPARE(sizeOf(file.handle()), 0);
    }

    // A body without end (and without a length) stops before the disk's reserve is touched.
    void endlessBodyStopsWhileTheReserveIsFree()
    {
        m_server.route("GET", "/endless.mp4", 200, mp4Video(4096), {}, StandInServer::Endless);
        QTemporaryFile file;
        QVERIFY(file.open());
        FileTransfer transfer(QUrl(m_server.url("/endless.mp4")), std::chrono::seconds(10));
        // With 3 MiB of room on the 1 GiB probe disk, the endless body must stop before writing
        // into the 256 MiB reserve.
        const qint64 room = 3 * MiB;
        transfer.setStorageProbe(shrinkingDisk(room));
        const FileTransfer::Outcome outcome = transferred(transfer, file.handle());
        QCOMPARE(outcome.reason, SaveReason::NoSpace);
        QCOMPARE(outcome.problem, QStringLiteral("stopped to keep 256.0 MiB free"));
        // Between one byte and room bytes must have arrived, and the file must hold exactly what
        // was counted as received.
        QVERIFY2(outcome.received > 0 && outcome.received <= room,
                 qPrintable(QString::number(outcome.received)));
        QCOMPARE(sizeOf(file.handle()), outcome.received);
    }

    void lowestSpeedOfAHost_data()
    {
        QTest::addColumn<int>("trickleMs"); // between two bytes
        QTest::addColumn<qint64>("bytesPerSecond");
        QTest::addColumn<int>("windowMs");
        QTest::addColumn<bool>("tooSlow");
        // A byte every 20 ms is about 50 bytes/s; a 0.5 s window needs 512 bytes, so it fails long
        // before 4096 bytes would end.
        QTest::addRow("a byte every 20 ms, at least 1 KiB/s") << 20 << qint64(1024) << 500 << true;
        // A byte every 5 ms is about 200 bytes/s; a 0.5 s window needs only 5 bytes, and 300 bytes
        // take about 1.5 s.
        QTest::addRow("a byte every 5 ms, at least 10 bytes/s") << 5 << qint64(10) << 500 << false;
    }

    // A host that trickles, however steadily, fails once a whole window brought less than the lowest speed;
    // one that keeps to it finishes.
    void lowestSpeedOfAHost()
    {
        QFETCH(int, trickleMs);
        QFETCH(qint64, bytesPerSecond);
        QFETCH(int, windowMs);
        QFETCH(bool, tooSlow);
        const QByteArray video = mp4Video(tooSlow ? 4096 : 300); // the one that keeps up takes three windows
        m_server.setTrickleInterval(std::chrono::milliseconds(trickleMs));
        m_server.route("GET", "/trickle.mp4", 200, video, {}, StandInServer::Trickled);
        QTemporaryFile file;
        QVERIFY(file.open());
        FileTransfer transfer(QUrl(m_server.url("/trickle.mp4")), std::chrono::seconds(10));
        transfer.setLowestSpeed(bytesPerSecond, std::chrono::milliseconds(windowMs));
        const FileTransfer::Outcome outcome = transferred(transfer, file.handle());
        if (!tooSlow) {
            QCOMPARE(outcome.problem, QString());
            QVERIFY(file.seek(0));
            QCOMPARE(file.readAll(), video);
            return;
        }
        QCOMPARE(outcome.reason, SaveReason::HostTooSlow);
        // The text gives the floor in bytes/s and the 500 ms window as 0.5 s.
        QCOMPARE(outcome.problem, QStringLiteral("less than 1024 bytes/s received for 0.5 s"));
    }
};

QTEST_GUILESS_MAIN(FileTransferTest)
#include "tst_filetransfer.moc"
