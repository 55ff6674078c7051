#include "platform/LockedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LockedFile {

namespace {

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

} // namespace

int create(int dir, const QByteArray &name)
{
    const int fd =
        ::openat(dir, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    ::flock(fd, LOCK_EX);
    // Between the open and the lock nothing marked the file as in use: a clean-up may have removed it.
    if (stillNamed(dir, name.constData(), fd))
        return fd;
    ::close(fd);
    errno = EEXIST;
    return -1;
}

void removeIfUnused(int dir, const char *name)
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

} // namespace LockedFile
