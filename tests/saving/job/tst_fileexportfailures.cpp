// What a failed or killed export leaves: a failure with its reason and nothing removed or half written; and
// the hidden files of killed saves, which the next save into the folder removes, and nothing else.
#include "ExportTesting.h"
#include "saving/job/FileExport.h"

#include <QTest>

#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>

using namespace ExportTesting;

namespace {

const QString clip = QStringLiteral("clip.mp4");

// What the export is given as its folder: the fresh folder, a subfolder that does not exist, the
// existing file "clip.mp4", or the folder with its write permission taken away.
enum class Folder { Fine, Missing, PlainFile, ReadOnly };
// What is placed under a name in the sweep tests: a plain file, one held under an exclusive lock,
// one owned by another uid, a symlink, a folder or a named pipe.
enum class Entry { File, LockedFile, OthersFile, Symlink, Folder, Pipe };

// Makes `entry` at `path`; a locked file stays locked while the returned descriptor is open.
int make(Entry entry, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // Returns the open descriptor for the file kinds, -1 when another kind was made, and -2 when
    // making it failed.
    switch (entry) {
    case Entry::File:
    case Entry::LockedFile:
    case Entry::OthersFile: {
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (entry == Entry::LockedFile)
            ::flock(fd, LOCK_EX);
        // Any uid but the test's own will do; the second value is used only when the first is
        // ours.
        const uid_t other = ::geteuid() == 65534 ? 65533 : 65534;
        // Changing a file's owner to another user needs privilege; without it this gives -2, and
        // the test skips.
        if (entry == Entry::OthersFile && ::fchown(fd, other, other) != 0) {
            ::close(fd);
            return -2;
        }
        return fd;
    }
    case Entry::Symlink:
        // The target is never created, so the link dangles.
        return ::symlink("somewhere.mp4", native.constData()) == 0 ? -1 : -2;
    case Entry::Folder:
        return ::mkdir(native.constData(), 0700) == 0 ? -1 : -2;
    case Entry::Pipe:
        return ::mkfifo(native.constData(), 0600) == 0 ? -1 : -2;
    }
    // Reached only for a value outside the enum.
    return -2;
}

} // namespace

class FileExportFailuresTest final : public QObject
{
    Q_OBJECT

    Places m_places;
    const std::atomic_bool m_notCancelled{false};

private slots:
    void failureRemovesNothing_data()
    {
        QTest::addColumn<bool>("sourceThere");
        QTest::addColumn<Folder>("folder");
        QTest::addColumn<bool>("across");
        QTest::addColumn<QString>("error");
        // Each text is the end of the system's error message, checked with endsWith against the
        // failure's detail.
        QTest::addRow("missing source") << false << Folder::Fine << false << "No such file or directory";
        QTest::addRow("missing folder") << true << Folder::Missing << false << "No such file or directory";
        QTest::addRow("folder is a file") << true << Folder::PlainFile << false << "Not a directory";
        QTest::addRow("read-only folder, one file system")
            << true << Folder::ReadOnly << false << "Permission denied";
        QTest::addRow("read-only folder, across") << true << Folder::ReadOnly << true << "Permission denied";
    }

    void failureRemovesNothing()
    {
        QFETCH(bool, sourceThere);
        QFETCH(Folder, folder);
        QFETCH(bool, across);
        QFETCH(QString, error);
        if (across && !m_places.twoFileSystems())
            QSKIP("/dev/shm is not a file system of its own here");
        // Root passes permission checks, so a read-only folder would not stop the export.
        if (folder == Folder::ReadOnly && ::geteuid() == 0)
            QSKIP("permissions do not stop root");
        const QString source = QDir(m_places.sources(across)).filePath(QStringLiteral("download.mp4"));
        const QString parent = m_places.destination();
        QString target = parent;
        // Someone's own "clip.mp4" must come through untouched; in the PlainFile row it is also
        // the path given as the folder.
        QVERIFY(write(QDir(parent).filePath(clip), "a person's file"));
        if (sourceThere)
            QVERIFY(write(source, "video"));
        if (folder == Folder::Missing)
            target = QDir(parent).filePath(QStringLiteral("gone"));
        if (folder == Folder::PlainFile)
            target = QDir(parent).filePath(clip);
        if (folder == Folder::ReadOnly)
            QVERIFY(QFile::setPermissions(parent, QFile::ReadOwner | QFile::ExeOwner));
        const FileExport::Outcome outcome = FileExport(source, target, clip).run(m_notCancelled);
        // Write permission is given back before any check, because a failed QVERIFY returns at
        // once and would leave a folder whose entries the temporary folder cannot remove.
        QFile::setPermissions(parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(outcome.failure.has_value());
        QCOMPARE(outcome.failure->reason, SaveReason::NotWritten);
        QVERIFY2(outcome.failure->detail.endsWith(error), qPrintable(outcome.failure->detail));
        QVERIFY(outcome.savedPath.isEmpty());
        // Only "clip.mp4" is there: neither a hidden file nor, in the Missing row, the folder
        // "gone" was made.
        QCOMPARE(entries(parent), QStringList{clip});
        QCOMPARE(read(QDir(parent).filePath(clip)), QByteArray("a person's file"));
        if (sourceThere)
            QCOMPARE(read(source), QByteArray("video"));
    }

    void failedWriteLeavesNothing_data()
    {
        QTest::addColumn<bool>("across");
        QTest::addColumn<FileExport::Transfer>("transfer");
        QTest::addColumn<int>("missing");
        QTest::addRow("move across") << true << FileExport::Transfer::Move << int(NothingMissing);
        QTest::addRow("move across, no O_TMPFILE")
            << true << FileExport::Transfer::Move << int(NoUnnamedFiles);
        QTest::addRow("copy, one file system") << false << FileExport::Transfer::Copy << int(NothingMissing);
    }

    // The file size limit stands in for a full disk: the write fails half-way.
    void failedWriteLeavesNothing()
    {
        QFETCH(bool, across);
        QFETCH(FileExport::Transfer, transfer);
        QFETCH(int, missing);
        if (across && !m_places.twoFileSystems())
            QSKIP("/dev/shm is not a file system of its own here");
        const QString source = m_places.source(across, content(256 * 1024, 4));
        const QString folder = m_places.destination();
        QVERIFY(!source.isEmpty());
        rlimit previous{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG ("File too large") instead
        // of the signal ending the process.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        // 64 KiB, below the 256 KiB source, so the write fails partway; the hard limit is kept so
        // the old soft limit can be restored without privilege.
        const rlimit small{64 * 1024, previous.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        FileExport::Outcome outcome;
        const bool arranged = runWith(
            missing, [&] { outcome = FileExport(source, folder, clip, transfer).run(m_notCancelled); });
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        if (!arranged)
            QSKIP("file system features cannot be hidden from a thread here");
        QVERIFY(outcome.failure.has_value());
        QCOMPARE(outcome.failure->reason, SaveReason::NotWritten);
        QVERIFY2(outcome.failure->detail.contains(u"File too large"), qPrintable(outcome.failure->detail));
        // Not even the partly written hidden file is left in the folder.
        QCOMPARE(entries(folder), QStringList());
        QVERIFY(read(source) == content(256 * 1024, 4));
    }

    void leftoversOfOursAloneAreRemoved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<bool>("removed");
        // Only this exact name counts as a leftover; the names below each change one detail: the
        // middle part's length, a character, the ending, the leading dot or the extension.
        const QString part = QStringLiteral(".quillet-abc123.part");
        QTest::addRow("a leftover") << part << Entry::File << true;
        QTest::addRow("a save in progress (locked)") << part << Entry::LockedFile << false;
        QTest::addRow("another user's") << part << Entry::OthersFile << false;
        QTest::addRow("a symlink") << part << Entry::Symlink << false;
        QTest::addRow("a folder") << part << Entry::Folder << false;
        QTest::addRow("a pipe") << part << Entry::Pipe << false;
        for (const char *name :
             {".quillet-abc12.part", ".quillet-abc1234.part", ".quillet-abc_23.part",
              ".quillet-abc123.part.mp4", "quillet-abc123.part", ".quillet-abc123.mp4", "clip.mp4"})
            QTest::addRow("named %s", name) << QString::fromLatin1(name) << Entry::File << false;
    }

    void leftoversOfOursAloneAreRemoved()
    {
        QFETCH(QString, name);
        QFETCH(Entry, entry);
        QFETCH(bool, removed);
        const QString folder = m_places.destination();
        QVERIFY(write(QDir(folder).filePath(clip), "a video"));
        const int fd = make(entry, QDir(folder).filePath(name));
        if (fd == -2 && entry == Entry::OthersFile)
            QSKIP("only root makes a file of another user");
        QVERIFY(fd != -2);
        FileExport::removeLeftovers(folder);
        // Closed only after the sweep, so the locked row is still locked while it runs.
        if (fd >= 0)
            ::close(fd);
        // Only the plain file under the exact leftover name is removed; every other row keeps its
        // entry.
        QCOMPARE(entries(folder).contains(name), !removed);
        // The saved video beside the leftovers is never touched by the sweep.
        QCOMPARE(read(QDir(folder).filePath(clip)), QByteArray("a video"));
    }
};

QTEST_GUILESS_MAIN(FileExportFailuresTest)
#include "tst_fileexportfailures.moc"
