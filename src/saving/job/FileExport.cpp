#include "saving/job/FileExport.h"

#include "platform/LogText.h"
#include "saving/job/FileCopy.h"
#include "saving/job/StagedFile.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The umask, read once. /proc tells it without changing it; umask() can only be read by setting it, which for
// a moment gives any file another thread creates then the wrong mode, so it is the fallback for a system
// without /proc only.
mode_t processUmask()
{
    static const mode_t mask = [] {
        unsigned int value = 0;
        bool found = false;
        if (std::FILE *status = std::fopen("/proc/self/status", "re")) {
            char line[256];
            while (!found && std::fgets(line, sizeof line, status))
                found = std::sscanf(line, "Umask: %o", &value) == 1;
            std::fclose(status);
        }
        if (found)
            return mode_t(value);
        const mode_t previous = ::umask(022);
        ::umask(previous);
        return previous;
    }();
    return mask;
}

// The permissions a newly created file gets; the downloads are private until saved. A file system that keeps
// no permissions of its own (vfat) may refuse some: the file then has what its mount gives every file.
bool setNewFileMode(int fd)
{
    return ::fchmod(fd, 0666 & ~processUmask()) == 0 || errno == EPERM;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

// The new name is on the disk, not only the file: for a move, before the source goes.
void syncFolder(int dir)
{
    const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileExport::FileExport(QString source, QString folder, QString name, Transfer transfer)
    : m_source(std::move(source)), m_folder(std::move(folder)), m_name(std::move(name)), m_transfer(transfer)
{
}

FileExport::Outcome FileExport::run(const std::atomic_bool &cancelled, const Progress &progress) const
{
    if (!isPlainName(m_name))
        return {{}, SaveFailure{SaveReason::NotWritten, QStringLiteral("no destination file name")}, false};
    const int source = ::open(QFile::encodeName(m_source).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return failed(errno, m_source);
    const auto closeSource = qScopeGuard([source] { ::close(source); });
    struct stat opened;
    if (::fstat(source, &opened) != 0)
        return failed(errno, m_source);
    if (!S_ISREG(opened.st_mode))
        return {{},
                SaveFailure{SaveReason::NotWritten, quotedForLog(m_source) + QStringLiteral(": not a file")}};
    const int dir = ::open(QFile::encodeName(m_folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return failed(errno, destination());
    const auto closeDir = qScopeGuard([dir] { ::close(dir); });
    if (cancelled)
        return {{}, {}, true};
    if (m_transfer == Transfer::Move) {
        const NoReplace::Named renamed = renameSource(source, dir);
        if (renamed.error == 0) {
            if (progress)
                progress(opened.st_size, opened.st_size);
            return saved(renamed.name);
        }
        if (renamed.error != EXDEV)
            return failed(renamed.error, destination());
    }
    return copy(source, opened.st_size, dir, cancelled, progress);
}

void FileExport::removeLeftovers(const QString &folder)
{
    StagedFile::removeLeftovers(folder);
}

// On one file system the file itself gets the new name, with the mode a new file gets set before that (and
// put back when it stays where it was). EXDEV when the bytes have to be copied.
NoReplace::Named FileExport::renameSource(int source, int dir) const
{
    const QByteArray path = QFile::encodeName(m_source);
    struct stat opened, named, folder;
    if (::fstat(source, &opened) != 0 || ::fstat(dir, &folder) != 0 || opened.st_dev != folder.st_dev)
        return {{}, EXDEV};
    // A symlink would be renamed itself, not the file it points to; the file that was opened is copied.
    if (::lstat(path.constData(), &named) != 0 || !sameFile(opened, named))
        return {{}, EXDEV};
    if (!setNewFileMode(source))
        return {{}, errno};
    const NoReplace::Named renamed = NoReplace::underFreeName(
        m_name, [&](const QByteArray &to) { return NoReplace::rename(AT_FDCWD, path, dir, to); });
    if (renamed.error != 0)
        ::fchmod(source, opened.st_mode & 07777);
    return renamed;
}

FileExport::Outcome FileExport::copy(int source, qint64 size, int dir, const std::atomic_bool &cancelled,
                                     const Progress &progress) const
{
    StagedFile staged(dir);
    if (staged.error() != 0)
        return failed(staged.error(), destination());
    const FileCopy::Outcome copied = FileCopy::copy(source, staged.fd(), size, cancelled, progress);
    if (copied.cancelled)
        return {{}, {}, true};
    if (copied.error != 0)
        return failed(copied.error, destination());
    if (!setNewFileMode(staged.fd()) || ::fsync(staged.fd()) != 0)
        return failed(errno, destination());
    if (cancelled)
        return {{}, {}, true};
    const NoReplace::Named named = staged.publish(m_name);
    if (named.error != 0)
        return failed(named.error, destination());
    syncFolder(dir);
    if (m_transfer == Transfer::Move)
        ::unlink(QFile::encodeName(m_source).constData());
    return saved(named.name);
}

FileExport::Outcome FileExport::saved(const QString &name) const
{
    return {QDir(m_folder).filePath(name), std::nullopt, false};
}

FileExport::Outcome FileExport::failed(int error, const QString &path) const
{
    return {{},
            SaveFailure{writeFailureReason(error), quotedForLog(path) + QStringLiteral(": ") +
                                                       QString::fromLocal8Bit(std::strerror(error))},
            false};
}

QString FileExport::destination() const
{
    return QDir(m_folder).filePath(m_name);
}
