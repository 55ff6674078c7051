#pragma once

#include <QByteArray>

// Files that tell "in use" by a lock: whoever writes one holds an exclusive flock on it for as long as it
// needs it, so that a clean-up, here or in another process, removes only those that nobody holds any more
// (what a killed run left behind), whatever their age.
namespace LockedFile {

// Creates `name` in the folder open as `dir`, readable by the user alone, and locks it. -1 with errno set
// when it cannot be made; EEXIST when the name is taken, or when a clean-up took the new file before it was
// locked: either way, another name will do.
[[nodiscard]] int create(int dir, const QByteArray &name);

// Removes `name` in the folder open as `dir` when it is a regular file of this user that nobody holds locked.
// Nothing else is touched, and nothing but a regular file is ever opened (a pipe or a device could wait).
void removeIfUnused(int dir, const char *name);

} // namespace LockedFile
