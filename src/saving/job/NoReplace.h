#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Giving a finished file its name without ever replacing what is there. Checking that a name is free and then
// renaming leaves a moment in which another save, or a person, takes the name, and the rename replaces
// theirs; here the step that names the file fails with EEXIST instead, and the next free name is tried.
namespace NoReplace {

struct Named
{
    QString name; // the name the file got
    int error = 0;
};

// Calls `attempt` with `name`, then with "name (2).mp4", "name (3).mp4", ... (SuggestedName::numbered) for as
// long as it answers EEXIST. `attempt` gets the name encoded for the file system and answers 0 or an errno.
[[nodiscard]] Named underFreeName(const QString &name, const std::function<int(const QByteArray &)> &attempt);

// Renames `from` in the folder `fromDir` to `to` in `toDir` (folder descriptors, or AT_FDCWD), failing with
// EEXIST when `to` is taken: RENAME_NOREPLACE, or a hard link and an unlink where the file system lacks it.
// 0 or an errno (EXDEV across file systems).
[[nodiscard]] int rename(int fromDir, const QByteArray &from, int toDir, const QByteArray &to);

// Gives the unnamed (O_TMPFILE) file open as `fd` the name `to` in `toDir`; EEXIST when it is taken.
[[nodiscard]] int linkOpenFile(int fd, int toDir, const QByteArray &to);

} // namespace NoReplace
