// An export on a thread of its own: its reports arrive on the task's thread, a cancel or the task going away
// stops the copy, and the video is never lost on the way.
#include "ExportTesting.h"
#include "saving/job/ExportTask.h"

#include <QSignalSpy>
#include <QTest>

using namespace ExportTesting;

namespace {

const QString clip = QStringLiteral("clip.mp4");

} // namespace

class ExportTaskTest final : public QObject
{
    Q_OBJECT

    Places m_places;

    // Sources go across file systems where this machine has two.
    bool acrossIfPossible() const { return m_places.twoFileSystems(); }

private slots:
    void reportsOnItsThread()
    {
        const QByteArray video = content(20 * 1024 * 1024, 5);
        const QString source = m_places.source(acrossIfPossible(), video);
        const QString folder = m_places.destination();
        QVERIFY(!source.isEmpty());
        ExportTask task;
        QSignalSpy progress(&task, &ExportTask::progress);
        QSignalSpy finished(&task, &ExportTask::finished);
        QSignalSpy failed(&task, &ExportTask::failed);
        QVERIFY(task.start(source, folder, clip));
        QVERIFY(task.isRunning());
        QVERIFY2(!task.start(source, folder, clip), "one export at a time");
        QVERIFY(finished.wait(30000));
        QVERIFY(!task.isRunning());
        QCOMPARE(failed.count(), 0);
        QCOMPARE(finished.takeFirst().at(0).toString(), QDir(folder).filePath(clip));
        QCOMPARE(task.savedPath(), QDir(folder).filePath(clip));
        QVERIFY(!task.failure());
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), (QVariantList{qint64(video.size()), qint64(video.size())}));
        QVERIFY(read(QDir(folder).filePath(clip)) == video);
        QVERIFY(!QFile::exists(source));
    }

    void failureIsKept()
    {
        const QString source = m_places.source(acrossIfPossible(), "video");
        QVERIFY(!source.isEmpty());
        ExportTask task;
        QSignalSpy failed(&task, &ExportTask::failed);
        QVERIFY(task.start(source, QDir(m_places.destination()).filePath(QStringLiteral("gone")), clip));
        QVERIFY(failed.wait(30000));
        QVERIFY(task.failure());
        QCOMPARE(task.failure()->reason, SaveReason::NotWritten);
        QVERIFY(task.savedPath().isEmpty());
        QCOMPARE(read(source), QByteArray("video"));
    }

    // The source is sparse and far larger than what is copied before the first report reaches this thread, so
    // the cancel finds the copy under way.
    void cancelStopsTheCopyAndLeavesNothing()
    {
        if (!m_places.twoFileSystems())
            QSKIP("/dev/shm is not a file system of its own here");
        const QString source = QDir(m_places.sources(true)).filePath(QStringLiteral("download.mp4"));
        const QString folder = m_places.destination();
        constexpr qint64 size = qint64(4) << 30;
        QFile sparse(source);
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(size));
        sparse.close();
        ExportTask task;
        QSignalSpy cancelled(&task, &ExportTask::cancelled);
        QSignalSpy finished(&task, &ExportTask::finished);
        connect(&task, &ExportTask::progress, &task, &ExportTask::cancel);
        QVERIFY(task.start(source, folder, clip));
        QVERIFY(cancelled.wait(30000));
        QCOMPARE(finished.count(), 0);
        QVERIFY(!task.failure());
        QVERIFY(task.savedPath().isEmpty());
        QCOMPARE(entries(folder), QStringList());
        QCOMPARE(QFileInfo(source).size(), size);
    }

    // Wherever the copy was when the task went away, the video is in exactly one place, whole.
    void goingAwayKeepsTheVideoWhole()
    {
        const QByteArray video = content(20 * 1024 * 1024, 6);
        const QString source = m_places.source(acrossIfPossible(), video);
        const QString folder = m_places.destination();
        QVERIFY(!source.isEmpty());
        {
            ExportTask task;
            QVERIFY(task.start(source, folder, clip));
        }
        if (QFile::exists(source)) {
            QVERIFY(read(source) == video);
            QCOMPARE(entries(folder), QStringList());
        } else {
            QCOMPARE(entries(folder), QStringList{clip});
            QVERIFY(read(QDir(folder).filePath(clip)) == video);
        }
    }
};

QTEST_GUILESS_MAIN(ExportTaskTest)
#include "tst_exporttask.moc"
