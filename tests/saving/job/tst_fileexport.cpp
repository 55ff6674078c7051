// Putting a saved video into its folder: never in place of anything, never lost, never half there; on one
// file system and across two, with and without the file system features the export prefers.
#include "ExportTesting.h"
#include "saving/job/FileExport.h"

#include <QSet>
#include <QTest>

#include <optional>

using namespace ExportTesting;

namespace {

const QString clip = QStringLiteral("clip.mp4");
constexpr auto move = FileExport::Transfer::Move;
constexpr auto copy = FileExport::Transfer::Copy;

// What already holds "clip.mp4" when takenNameGetsTheNextFreeName starts: a file, a folder with a
// file inside, a symlink whose target was never written, or a symlink to a written file.
enum class Taker { File, Folder, DanglingSymlink, Symlink };

// One export on a thread that sees `missing` missing; nothing when that cannot be arranged here.
std::optional<FileExport::Outcome> exportWith(int missing, const FileExport &exporter,
                                              const std::atomic_bool &cancelled,
                                              const FileExport::Progress &progress = {})
{
    // Filled in on the worker thread; runWith joins that thread before returning, so reading it
    // afterwards needs no further locking.
    FileExport::Outcome outcome;
    // runWith gives false only when the seccomp filter could not be installed (unknown
    // architecture, or prctl or seccomp refused). The export then never ran, so the default
    // outcome means nothing and the test is skipped instead.
    if (!runWith(missing, [&] { outcome = exporter.run(cancelled, progress); }))
        return std::nullopt;
    return outcome;
}

QString detailOf(const FileExport::Outcome &outcome)
{
    // Used as the message of QVERIFY2, so a failed export shows the export's own text rather than
    // a bare false.
    return outcome.failure ? outcome.failure->detail : QString();
}

} // namespace

class FileExportTest final : public QObject
{
    Q_OBJECT

    Places m_places;
    // Never set, so every export given it runs to the end; one object serves all tests because run
    // only reads it.
    const std::atomic_bool m_notCancelled{false};

    // The rows of the tests that run on both file systems, and without the features the export prefers.
    static void addPlaces()
    {
        QTest::addColumn<bool>("across");
        QTest::addColumn<FileExport::Transfer>("transfer");
        QTest::addColumn<int>("missing");
        QTest::addRow("move, one file system") << false << move << int(NothingMissing);
        QTest::addRow("move, one file system, no RENAME_NOREPLACE")
            << false << move << int(NoRenameNoReplace);
        QTest::addRow("move across file systems") << true << move << int(NothingMissing);
        QTest::addRow("move across, no O_TMPFILE") << true << move << int(NoUnnamedFiles);
        // OR of two unscoped enumerators is already an int; the other rows cast their single
        // enumerator so the value matches the int column that QFETCH reads.
        QTest::addRow("move across, neither") << true << move << (NoUnnamedFiles | NoRenameNoReplace);
        QTest::addRow("copy, one file system") << false << copy << int(NothingMissing);
        QTest::addRow("copy across file systems") << true << copy << int(NothingMissing);
    }

    void skipUnlessTwoFileSystems(bool across)
    {
        // Only rows that cross file systems need /dev/shm on a device of its own; rows on one file
        // system run everywhere.
        if (across && !m_places.twoFileSystems())
            QSKIP("/dev/shm is not a file system of its own here");
    }

private slots:
    void savesTheWholeFileWithANewFilesMode_data() { addPlaces(); }

    void savesTheWholeFileWithANewFilesMode()
    {
        QFETCH(bool, across);
        QFETCH(FileExport::Transfer, transfer);
        QFETCH(int, missing);
        skipUnlessTwoFileSystems(across);
        const QByteArray video = content(3 * 1024 * 1024 + 17, 1); // several chunks and a bit
        const QString source = m_places.source(across, video);
        const QString folder = m_places.destination();
        QVERIFY(!source.isEmpty());
        // Read before the export, because a move removes the source; compared further down to tell
        // a rename from a copy.
        const ino_t sourceInode = inodeOf(source);
        // Start at -1 so an export that never reports fails the two comparisons at the end.
        qint64 lastDone = -1, lastTotal = -1;
        const auto outcome = exportWith(missing, FileExport(source, folder, clip, transfer), m_notCancelled,
                                        [&](qint64 done, qint64 total) {
                                            lastDone = done;
                                            lastTotal = total;
                                        });
        // NothingMissing always arranges (makeMissing returns true at once), so only rows that
        // hide a feature can be skipped here.
        if (!outcome)
            QSKIP("file system features cannot be hidden from a thread here");
        QVERIFY2(!outcome->failure, qPrintable(detailOf(*outcome)));
        QCOMPARE(outcome->savedPath, QDir(folder).filePath(clip));
        QCOMPARE(entries(folder), QStringList{clip}); // nothing hidden left beside it
        QVERIFY(read(outcome->savedPath) == video);
        // 0666 less the umask the test's main set (027)
        QCOMPARE(QFileInfo(outcome->savedPath).permissions(), QFile::ReadOwner | QFile::WriteOwner |
                                                                  QFile::ReadUser | QFile::WriteUser |
                                                                  QFile::ReadGroup);
        QCOMPARE(QFile::exists(source), transfer == copy);
        // Only a move on one file system can be a rename; across file systems the bytes are copied
        // into a new inode.
        if (transfer == move && !across)
            QCOMPARE(inodeOf(outcome->savedPath), sourceInode); // renamed, not copied
        // The last report carries done == total == the file's size, even on a plain rename.
        QCOMPARE(lastDone, qint64(video.size()));
        QCOMPARE(lastTotal, qint64(video.size()));
    }

    void takenNameGetsTheNextFreeName_data()
    {
        QTest::addColumn<bool>("across");
        QTest::addColumn<int>("missing");
        QTest::addColumn<Taker>("taker");
        const std::tuple<const char *, bool, int> places[] = {
            {"one file system", false, NothingMissing},
            {"one file system, no RENAME_NOREPLACE", false, NoRenameNoReplace},
            {"across", true, NothingMissing},
            {"across, no O_TMPFILE", true, NoUnnamedFiles}};
        for (const auto &[place, across, missing] : places) {
            QTest::addRow("%s, a file", place) << across << missing << Taker::File;
            QTest::addRow("%s, a folder", place) << across << missing << Taker::Folder;
            QTest::addRow("%s, a dangling symlink", place) << across << missing << Taker::DanglingSymlink;
            QTest::addRow("%s, a symlink to a file", place) << across << missing << Taker::Symlink;
        }
    }

    // "clip.mp4" is taken by the taker, "clip (2).mp4" by a file: the video becomes "clip (3).mp4".
    void takenNameGetsTheNextFreeName()
    {
        QFETCH(bool, across);
        QFETCH(int, missing);
        QFETCH(Taker, taker);
        skipUnlessTwoFileSystems(across);
        // Content is fixed by size and seed, so it is made again for the comparison below instead
        // of being kept.
        const QString source = m_places.source(across, content(100000, 2));
        const QString folder = m_places.destination();
        const QString taken = QDir(folder).filePath(clip);
        // Placed in another new folder, so the symlink's target is never an entry of `folder` and
        // writing through the link would show up there only.
        const QString pointedTo = QDir(m_places.destination()).filePath(QStringLiteral("elsewhere.mp4"));
        QVERIFY(!source.isEmpty());
        // With "clip (2).mp4" taken too, the expected name "clip (3).mp4" shows the search goes
        // past more than one taken candidate.
        QVERIFY(write(QDir(folder).filePath(QStringLiteral("clip (2).mp4")), "second"));
        if (taker == Taker::File)
            QVERIFY(write(taken, "a person's file"));
        if (taker == Taker::Folder)
            QVERIFY(QDir().mkdir(taken) && write(QDir(taken).filePath(QStringLiteral("inner")), "inner"));
        if (taker == Taker::Symlink)
            QVERIFY(write(pointedTo, "a person's file"));
        if (taker == Taker::DanglingSymlink || taker == Taker::Symlink)
            QVERIFY(QFile::link(pointedTo, taken));
        // lstat, so for both symlink rows this is the link's own inode; the same inode afterwards
        // shows the taker was neither replaced nor renamed over.
        const ino_t takenInode = inodeOf(taken);
        const auto outcome = exportWith(missing, FileExport(source, folder, clip), m_notCancelled);
        if (!outcome)
            QSKIP("file system features cannot be hidden from a thread here");
        QVERIFY2(!outcome->failure, qPrintable(detailOf(*outcome)));
        QCOMPARE(outcome->savedPath, QDir(folder).filePath(QStringLiteral("clip (3).mp4")));
        QVERIFY(read(outcome->savedPath) == content(100000, 2));
        QCOMPARE(inodeOf(taken), takenInode);
        QCOMPARE(read(QDir(folder).filePath(QStringLiteral("clip (2).mp4"))), QByteArray("second"));
        if (taker == Taker::File)
            QCOMPARE(read(taken), QByteArray("a person's file"));
        if (taker == Taker::Folder)
            QCOMPARE(entries(taken), QStringList{QStringLiteral("inner")});
        if (taker == Taker::DanglingSymlink || taker == Taker::Symlink)
            QCOMPARE(QFile::symLinkTarget(taken), pointedTo);
        // Had the export opened "clip.mp4" following the link, it would have created
        // elsewhere.mp4.
        if (taker == Taker::DanglingSymlink)
            QVERIFY2(!QFile::exists(pointedTo), "written through the symlink");
        if (taker == Taker::Symlink)
            QCOMPARE(read(pointedTo), QByteArray("a person's file"));
    }

    // Saves of one title at the same moment (two windows, two commands) each keep their own file.
    void concurrentExportsOfOneNameKeepEveryFile_data() { addPlaces(); }

    void concurrentExportsOfOneNameKeepEveryFile()
    {
        QFETCH(bool, across);
        QFETCH(FileExport::Transfer, transfer);
        QFETCH(int, missing);
        skipUnlessTwoFileSystems(across);
        constexpr int exports = 8;
        const QString sources = m_places.sources(across);
        const QString folder = m_places.destination();
        QSet<QByteArray> videos;
        for (int i = 0; i < exports; ++i) {
            // Size and seed both vary with i, so the eight videos differ and the set holds eight
            // entries.
            videos.insert(content(300000 + i, 10 + i));
            QVERIFY(write(QDir(sources).filePath(QString::number(i)), content(300000 + i, 10 + i)));
        }
        // Each thread installs its own filter first, since seccomp here binds one thread only,
        // then counts itself ready and spins on `go`. A thread that reaches the spin after `go` is
        // set starts without waiting.
        std::atomic_bool go{false};
        std::atomic_int ready{0};
        std::vector<FileExport::Outcome> outcomes(exports);
        std::vector<std::thread> threads;
        for (int i = 0; i < exports; ++i) {
            threads.emplace_back([&, i] {
                // A thread that cannot install the filter leaves its outcome default and is not
                // counted, which the check after the joins turns into a skip.
                if (!makeMissing(missing))
                    return;
                ++ready;
                while (!go) // all at once
                    std::this_thread::yield();
                const FileExport exporter(QDir(sources).filePath(QString::number(i)), folder, clip, transfer);
                // Each thread writes only its own slot, and the slots are read only after every
                // join.
                outcomes[size_t(i)] = exporter.run(m_notCancelled);
            });
        }
        go = true;
        for (std::thread &thread : threads)
            thread.join();
        if (ready != exports)
            QSKIP("file system features cannot be hidden from a thread here");
        QSet<QString> saved;
        QSet<QByteArray> found;
        for (const FileExport::Outcome &outcome : outcomes) {
            QVERIFY2(!outcome.failure, qPrintable(detailOf(outcome)));
            saved.insert(outcome.savedPath);
            found.insert(read(outcome.savedPath));
        }
        // Eight distinct paths means no two exports ended under one name; eight entries means no
        // hidden file stayed behind; equal sets means each video arrived whole.
        QCOMPARE(saved.size(), exports);
        QCOMPARE(entries(folder).size(), exports);
        QVERIFY(found == videos);
    }

    void cancelMidCopyLeavesNothing_data()
    {
        QTest::addColumn<bool>("across");
        QTest::addColumn<FileExport::Transfer>("transfer");
        QTest::addColumn<int>("missing");
        QTest::addRow("move across") << true << move << int(NothingMissing);
        QTest::addRow("move across, no O_TMPFILE") << true << move << int(NoUnnamedFiles);
        QTest::addRow("copy, one file system") << false << copy << int(NothingMissing);
        QTest::addRow("copy, one file system, no O_TMPFILE") << false << copy << int(NoUnnamedFiles);
    }

    // Cancelled at the first progress report, so the copy is surely under way. Meanwhile, a hidden file being
    // written is no leftover to remove.
    void cancelMidCopyLeavesNothing()
    {
        QFETCH(bool, across);
        QFETCH(FileExport::Transfer, transfer);
        QFETCH(int, missing);
        skipUnlessTwoFileSystems(across);
        const QByteArray video = content(20 * 1024 * 1024, 3);
        const QString source = m_places.source(across, video);
        const QString folder = m_places.destination();
        QVERIFY(!source.isEmpty());
        std::atomic_bool cancelled{false};
        // Counted to show the cancel took effect before a second report.
        int reports = 0;
        QStringList whileCopying;
        const auto outcome =
            exportWith(missing, FileExport(source, folder, clip, transfer), cancelled, [&](qint64, qint64) {
                ++reports;
                // The sweep runs while the copy's file is still being written. With O_TMPFILE that
                // file has no name; without it, a named hidden file exists and the sweep must
                // leave it alone.
                FileExport::removeLeftovers(folder);
                whileCopying = entries(folder);
                // Set after the first report; the export sees it and stops.
                cancelled = true;
            });
        if (!outcome)
            QSKIP("file system features cannot be hidden from a thread here");
        QVERIFY(outcome->cancelled);
        QVERIFY2(!outcome->failure, qPrintable(detailOf(*outcome)));
        QVERIFY(outcome->savedPath.isEmpty());
        QCOMPARE(reports, 1);
        QCOMPARE(whileCopying.size(), missing & NoUnnamedFiles ? 1 : 0); // the hidden file, kept
        // Once cancelled, even the hidden file kept during the copy is gone.
        QCOMPARE(entries(folder), QStringList());
        QVERIFY(read(source) == video);
    }
};

// main of its own instead of QTEST_GUILESS_MAIN, so the process-wide umask is set before Qt or any
// test thread starts; with 027 a new 0666 file becomes 0640, as checked above.
int main(int argc, char *argv[])
{
    ::umask(027); // before any thread, and a mask other than the usual one
    QCoreApplication app(argc, argv);
    FileExportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fileexport.moc"
