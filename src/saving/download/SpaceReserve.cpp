#include "saving/download/SpaceReserve.h"

#include <limits>

#include <sys/statvfs.h>

namespace SpaceReserve {

qint64 reserveOf(qint64 total)
{
    return qMax(minimum, total / 50);
}

qint64 room(const Storage &storage)
{
    if (storage.free < 0 || storage.total < 0)
        return std::numeric_limits<qint64>::max();
    return qMax<qint64>(0, storage.free - reserveOf(storage.total));
}

bool fits(const Storage &storage, qint64 bytes)
{
    return bytes <= room(storage);
}

Storage of(int fileDescriptor)
{
    struct statvfs info;
    if (::fstatvfs(fileDescriptor, &info) != 0)
        return {};
    // As QStorageInfo counts them: what an unprivileged user may write, and the whole size.
    return {qint64(info.f_bavail) * qint64(info.f_frsize), qint64(info.f_blocks) * qint64(info.f_frsize)};
}

} // namespace SpaceReserve
