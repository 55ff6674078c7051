#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>

// Copying the bytes of one open file into another, in chunks, so that a cancel is seen between two chunks and
// progress can be shown. The kernel copies where it can (a clone of the extents, copy_file_range); across
// file systems that cannot, the bytes go through a buffer.
namespace FileCopy {

struct Outcome
{
    int error = 0; // the errno of a failed read or write
    bool cancelled = false;
};

using Progress = std::function<void(qint64 done, qint64 total)>;

// Copies everything `from` holds into the empty file `to`; `total` is what progress reports as the whole.
[[nodiscard]] Outcome copy(int from, int to, qint64 total, const std::atomic_bool &cancelled,
                           const Progress &progress);

} // namespace FileCopy
