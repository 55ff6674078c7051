#pragma once

#include <QtGlobal>

// The room a download leaves free on its file system. A host that announces more than fits, or sends without
// end, must not fill the disk the rest of the system needs: the larger of 256 MiB and 2% of the file system
// always stays free.
namespace SpaceReserve {

struct Storage
{
    qint64 free = -1;  // bytes this user may still write; -1 when unknown
    qint64 total = -1; // the size of the file system; -1 when unknown
};

inline constexpr qint64 minimum = qint64(256) * 1024 * 1024;

// What stays free on a file system of `total` bytes.
[[nodiscard]] qint64 reserveOf(qint64 total);
// What may still be written and leave the reserve free; unknown storage limits nothing (a write that then
// fails says so itself).
[[nodiscard]] qint64 room(const Storage &storage);
// Whether `bytes` more fit and leave the reserve free.
[[nodiscard]] bool fits(const Storage &storage, qint64 bytes);
// The file system that holds the open file.
[[nodiscard]] Storage of(int fileDescriptor);

} // namespace SpaceReserve
