#include "saving/StagedFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char partPrefix[] = ".quillet-";
constexpr char partSuffix[] = ".part";
constexpr char partLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int partRandomLength = 6;

bool isPartLetter(char c)
{
    return c != '\0' && std::strchr(partLetters, c) != nullptr;
}

// ".quillet-" six letters or digits ".part", and nothing else.
bool isPartName(const char *name)
{
    const size_t prefix = sizeof(partPrefix) - 1;
    if (std::strlen(name) != prefix + partRandomLength + sizeof(partSuffix) - 1 ||
        std::strncmp(name, partPrefix, prefix) != 0 ||
        std::strcmp(name + prefix + partRandomLength, partSuffix) != 0)
        return false;
    for (int i = 0; i < partRandomLength; ++i) {
        if (!isPartLetter(name[prefix + size_t(i)]))
            return false;
    }
    return true;
}

QByteArray newPartName()
{
    QByteArray name(partPrefix);
    for (int i = 0; i < partRandomLength; ++i)
        name += partLetters[QRandomGenerator::global()->bounded(int(sizeof(partLetters) - 1))];
    return name + partSuffix;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `name` in `dir` is still the file open as `fd` (and not gone, or another file by now).
bool stillNamed(int dir, const char *name, int fd)
{
    struct stat named, open;
    return ::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0 &&
           sameFile(named, open);
}

// A regular file of ours that nobody holds locked is what a killed save left. Its type is read before it is
// opened: opening a device or a pipe could do something, or wait.
void removeIfLeftover(int dir, const char *name)
{
    struct stat entry;
    if (::fstatat(dir, name, &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode) ||
        entry.st_uid != ::geteuid())
        return;
    const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat open;
    if (::fstat(fd, &open) == 0 && sameFile(open, entry) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        stillNamed(dir, name, fd))
        ::unlinkat(dir, name, 0);
    ::close(fd);
}

// Unnamed files are named through their entry under /proc.
bool canNameUnnamedFiles()
{
    static const bool procFds = ::access("/proc/self/fd", X_OK) == 0;
    return procFds;
}

} // namespace

StagedFile::StagedFile(int dir) : m_dir(dir)
{
    if (canNameUnnamedFiles())
        openUnnamed();
    // A file system without unnamed files answers EOPNOTSUPP; kernels before them, EISDIR.
    if (!canNameUnnamedFiles() || m_error == EOPNOTSUPP || m_error == EISDIR)
        openHidden();
}

StagedFile::~StagedFile()
{
    if (m_fd < 0)
        return;
    if (isHidden())
        ::unlinkat(m_dir, m_partName.constData(), 0); // still locked, so no removal of leftovers races this
    ::close(m_fd);
}

void StagedFile::openUnnamed()
{
    m_fd = ::openat(m_dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    m_error = m_fd < 0 ? errno : 0;
}

void StagedFile::openHidden()
{
    removeLeftoversIn(m_dir);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = newPartName();
        const int fd =
            ::openat(m_dir, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            m_error = errno;
            return;
        }
        ::flock(fd, LOCK_EX);
        // Between the open and the lock, a removal of leftovers may have taken it for one.
        if (stillNamed(m_dir, name.constData(), fd)) {
            m_fd = fd;
            m_error = 0;
            m_partName = name;
            return;
        }
        ::close(fd);
    }
    m_error = EEXIST;
}

NoReplace::Named StagedFile::publish(const QString &name)
{
    const NoReplace::Named named = NoReplace::underFreeName(name, [this](const QByteArray &to) {
        return isHidden() ? NoReplace::rename(m_dir, m_partName, m_dir, to)
                          : NoReplace::linkOpenFile(m_fd, m_dir, to);
    });
    if (named.error == 0)
        m_partName.clear();
    return named;
}

void StagedFile::removeLeftovers(const QString &folder)
{
    const int dir = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    removeLeftoversIn(dir);
    ::close(dir);
}

void StagedFile::removeLeftoversIn(int dir)
{
    const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *entries = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        if (isPartName(entry->d_name))
            removeIfLeftover(dir, entry->d_name);
    }
    ::closedir(entries);
}
