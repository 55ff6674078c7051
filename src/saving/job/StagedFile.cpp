/*
 * Creates a file in a destination folder that stays out of sight until publish() names it. Where
 * /proc/self/fd is reachable and the file system takes O_TMPFILE, it is an unnamed file; otherwise
 * it is a randomly named hidden part file created locked through LockedFile. The destructor
 * unlinks an unpublished hidden file while its lock is still held, then closes the descriptor.
 * Leftover part files are swept before each hidden create and also by removeLeftovers().
 */
#include "saving/job/StagedFile.h"

#include "platform/LockedFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr char partPrefix[] = ".quillet-";
constexpr char partSuffix[] = ".part";
constexpr char partLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int partRandomLength = 6;

bool isPartLetter(char c)
{
    // std::strchr would also find the terminating NUL, so '\0' is excluded explicitly.
    return c != '\0' && std::strchr(partLetters, c) != nullptr;
}

// ".quillet-" six letters or digits ".part", and nothing else.
bool isPartName(const char *name)
{
    const size_t prefix = sizeof(partPrefix) - 1;
    // The name must be exactly 9 + 6 + 5 = 20 bytes with the prefix and suffix in place;
    // ".quillet-ab12.part" already fails on its length.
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

// Unnamed files are named through their entry under /proc.
bool canNameUnnamedFiles()
{
    // Tested once per process and cached.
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
    // Mode 0600 keeps the file to this user.
    m_fd = ::openat(m_dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    m_error = m_fd < 0 ? errno : 0;
}

void StagedFile::openHidden()
{
    removeLeftoversIn(m_dir);
    // A name that already exists draws another, up to 100 times; any other error ends the attempts
    // with its errno, and 100 collisions in a row are reported as EEXIST.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = newPartName();
        const int fd = LockedFile::create(m_dir, name);
        if (fd < 0 && errno == EEXIST)
            continue;
        m_error = fd < 0 ? errno : 0;
        if (fd >= 0) {
            m_fd = fd;
            m_partName = name;
        }
        return;
    }
    m_error = EEXIST;
}

NoReplace::Named StagedFile::publish(const QString &name)
{
    const NoReplace::Named named = NoReplace::underFreeName(name, [this](const QByteArray &to) {
        return isHidden() ? NoReplace::rename(m_dir, m_partName, m_dir, to)
                          : NoReplace::linkOpenFile(m_fd, m_dir, to);
    });
    // With the part name cleared, isHidden() is false, so the destructor only closes the
    // descriptor and leaves the published file alone.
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
    // On success fdopendir owns `listing` and closedir closes it; on failure it is closed here.
    DIR *entries = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        if (isPartName(entry->d_name))
            LockedFile::removeIfUnused(dir, entry->d_name);
    }
    ::closedir(entries);
}
