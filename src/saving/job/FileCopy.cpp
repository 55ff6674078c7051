#include "saving/job/FileCopy.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <unistd.h>

namespace FileCopy {

namespace {

constexpr size_t kernelChunk = 8 * 1024 * 1024; // what copy_file_range copies between two looks at a cancel
// As cp reads and writes. Larger writes into an unnamed file were several times slower on ext4 (Linux 6.18:
// 2.2 s against 0.24 s for 1 GiB written 1 MiB at a time).
constexpr size_t bufferSize = 128 * 1024;
constexpr off_t writeBackStep = 8 * 1024 * 1024;

struct Position
{
    off_t read = 0;
    off_t written = 0;
    off_t onItsWay = 0; // write-back started up to here
};

// Answers of copy_file_range that mean "not here, copy it yourself" rather than a failed read or write.
bool kernelCannotCopy(int error)
{
    return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP || error == ENOTSUP;
}

bool writeAll(int fd, const char *data, size_t size, off_t &offset)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        size -= size_t(written);
        offset += written;
    }
    return true;
}

// Dirty pages start on their way to the disk as they are written, so the fsync at the end waits for little,
// and a large copy does not fill the memory with pages waiting to be written.
void startWriteBack(int fd, Position &at)
{
    if (at.written - at.onItsWay < writeBackStep)
        return;
    ::sync_file_range(fd, at.onItsWay, at.written - at.onItsWay, SYNC_FILE_RANGE_WRITE);
    at.onItsWay = at.written;
}

// One chunk in the kernel: >0 copied, 0 at the end, <0 the errno negated.
ssize_t kernelCopy(int from, int to, Position &at)
{
    for (;;) {
        const ssize_t copied = ::copy_file_range(from, &at.read, to, &at.written, kernelChunk, 0);
        if (copied >= 0)
            return copied;
        if (errno != EINTR)
            return -errno;
    }
}

// One chunk through the buffer: as kernelCopy.
ssize_t bufferCopy(int from, int to, Position &at, char *buffer)
{
    ssize_t read = 0;
    do
        read = ::pread(from, buffer, bufferSize, at.read);
    while (read < 0 && errno == EINTR);
    if (read <= 0)
        return read < 0 ? -errno : 0;
    at.read += read;
    return writeAll(to, buffer, size_t(read), at.written) ? read : -errno;
}

} // namespace

Outcome copy(int from, int to, qint64 total, const std::atomic_bool &cancelled, const Progress &progress)
{
    if (cancelled)
        return {0, true};
    if (::ioctl(to, FICLONE, from) == 0) { // a file system that shares extents copies nothing at all
        if (progress)
            progress(total, total);
        return {};
    }
    ::posix_fadvise(from, 0, 0, POSIX_FADV_SEQUENTIAL);
    Position at;
    std::unique_ptr<char[]> buffer; // made when the kernel cannot copy
    for (;;) {
        if (cancelled)
            return {0, true};
        const ssize_t copied = buffer ? bufferCopy(from, to, at, buffer.get()) : kernelCopy(from, to, at);
        if (copied < 0 && !buffer && kernelCannotCopy(int(-copied))) {
            buffer.reset(new char[bufferSize]);
            continue;
        }
        if (copied < 0)
            return {int(-copied), false};
        if (copied == 0)
            return {};
        startWriteBack(to, at);
        if (progress)
            progress(at.written, total);
    }
}

} // namespace FileCopy
