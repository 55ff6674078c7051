#include "saving/job/NoReplace.h"

#include "saving/job/SuggestedName.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace NoReplace {

namespace {

// Far more numbered names than a folder holds; a bound only so that a file system answering EEXIST to
// everything cannot keep a save busy for ever.
constexpr int mostNames = 100000;

} // namespace

Named underFreeName(const QString &name, const std::function<int(const QByteArray &)> &attempt)
{
    for (int n = 1; n <= mostNames; ++n) {
        const QString candidate = SuggestedName::numbered(name, n);
        const int error = attempt(QFile::encodeName(candidate));
        if (error != EEXIST)
            return {error == 0 ? candidate : QString(), error};
    }
    return {{}, EEXIST};
}

int rename(int fromDir, const QByteArray &from, int toDir, const QByteArray &to)
{
    if (::renameat2(fromDir, from.constData(), toDir, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // The file system cannot rename without replacing (NFS, for one): a link never replaces.
    if (::linkat(fromDir, from.constData(), toDir, to.constData(), 0) != 0)
        return errno;
    ::unlinkat(fromDir, from.constData(), 0); // had it stayed, the file would only have a second name
    return 0;
}

int linkOpenFile(int fd, int toDir, const QByteArray &to)
{
    // linkat(fd, "", ..., AT_EMPTY_PATH) would need a privilege; the file's entry under /proc does not.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), toDir, to.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

} // namespace NoReplace
