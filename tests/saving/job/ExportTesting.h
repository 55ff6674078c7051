#pragma once

// Folders on two file systems and file helpers for the export tests, and a way to run an export as it runs on
// a file system that lacks unnamed files (O_TMPFILE) or renames that never replace (RENAME_NOREPLACE).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stdio.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ExportTesting {

inline QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.setPermissions(QFile::ReadOwner | QFile::WriteOwner); // as a download is
}

// Every entry of a folder, hidden ones and symlinks (dangling or not) included.
inline QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Bytes that differ from any other test file's at every offset that matters.
inline QByteArray content(qsizetype size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 2654435761u * quint32(seed + 1);
    for (char &byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    return bytes;
}

inline dev_t deviceOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_dev : dev_t(0);
}

inline ino_t inodeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
}

// A folder on the disk (beside the test) and one in memory (tmpfs), so that a move between them crosses file
// systems.
struct Places
{
    QTemporaryDir disk{
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("export-XXXXXX"))};
    QTemporaryDir memory{QStringLiteral("/dev/shm/quillet-export-XXXXXX")};

    [[nodiscard]] bool twoFileSystems() const
    {
        return memory.isValid() && deviceOf(memory.path()) != deviceOf(disk.path());
    }
    // A new folder for the sources and one for the destination.
    [[nodiscard]] QString sources(bool across) const { return made(across ? memory.path() : disk.path()); }
    [[nodiscard]] QString destination() const { return made(disk.path()); }
    // A downloaded file holding `video` in a new folder; empty when it could not be written.
    [[nodiscard]] QString source(bool across, const QByteArray &video) const
    {
        const QString path = QDir(sources(across)).filePath(QStringLiteral("download.mp4"));
        return write(path, video) ? path : QString();
    }

private:
    static QString made(const QString &parent)
    {
        static int count = 0;
        const QString path = QDir(parent).filePath(QString::number(++count));
        QDir().mkpath(path);
        return path;
    }
};

// Features of a file system the calling thread (and it alone) is made to see missing.
enum Missing { NothingMissing = 0, NoUnnamedFiles = 1, NoRenameNoReplace = 2 };

#if defined(__x86_64__)
inline constexpr unsigned auditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr unsigned auditArch = AUDIT_ARCH_AARCH64;
#else
inline constexpr unsigned auditArch = 0;
#endif

// A seccomp filter on this thread answers openat with O_TMPFILE by EOPNOTSUPP and renameat2 with
// RENAME_NOREPLACE by EINVAL, as file systems without them do. False when it cannot be installed.
inline bool makeMissing(int missing)
{
    if (missing == NothingMissing)
        return true;
    if (auditArch == 0)
        return false;
    const auto load = [](__u32 offset) { return sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offset); };
    std::vector<sock_filter> program{load(offsetof(seccomp_data, arch)),
                                     BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, auditArch, 1, 0),
                                     BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)};
    // The arguments' low halves (both machines are little-endian): if the call is `nr` and has `bit` set.
    const auto refuse = [&](int nr, int argument, unsigned bit, int error) {
        program.insert(program.end(), {load(offsetof(seccomp_data, nr)),
                                       BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(nr), 0, 3),
                                       load(__u32(offsetof(seccomp_data, args) + size_t(argument) * 8)),
                                       BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, bit, 0, 1),
                                       BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | unsigned(error))});
    };
    if (missing & NoUnnamedFiles)
        refuse(__NR_openat, 2, O_TMPFILE & ~O_DIRECTORY, EOPNOTSUPP);
    if (missing & NoRenameNoReplace)
        refuse(__NR_renameat2, 4, RENAME_NOREPLACE, EINVAL);
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter{static_cast<unsigned short>(program.size()), program.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0; // no TSYNC: this thread only
}

// Runs `work` on a thread of its own that sees `missing` missing; false when that could not be arranged.
template <typename Work> bool runWith(int missing, Work work)
{
    bool arranged = false;
    std::thread thread([&] {
        arranged = makeMissing(missing);
        if (arranged)
            work();
    });
    thread.join();
    return arranged;
}

} // namespace ExportTesting
