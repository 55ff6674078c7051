#pragma once

#include "saving/job/NoReplace.h"

#include <QString>
#include <QtGlobal>

// A copy being written into its destination folder, out of sight until it is complete: an unnamed file
// (O_TMPFILE) where the file system has them; elsewhere (vfat, NFS, SMB) a hidden ".quillet-XXXXXX.part",
// locked while it is in use, which a killed process leaves behind for removeLeftovers(). Unless published, it
// is gone with this object.
class StagedFile final
{
public:
    // Opens one in the folder open as `dir` (any descriptor of it, O_PATH will do). See error().
    explicit StagedFile(int dir);
    ~StagedFile();
    Q_DISABLE_COPY_MOVE(StagedFile)

    [[nodiscard]] int fd() const { return m_fd; }
    // The errno of a failed open; 0 when fd() is open.
    [[nodiscard]] int error() const { return m_error; }
    [[nodiscard]] bool isHidden() const { return !m_partName.isEmpty(); }

    // Gives the complete file the name `name` in its folder, or the next free name, never replacing anything.
    [[nodiscard]] NoReplace::Named publish(const QString &name);

    // Removes the hidden files that killed saves left in `folder`: exactly our name pattern, a regular file
    // of this user that nobody holds locked. Nothing else is touched.
    static void removeLeftovers(const QString &folder);

private:
    void openUnnamed();
    void openHidden();
    static void removeLeftoversIn(int dir);

    int m_dir;
    int m_fd = -1;
    int m_error = 0;
    QByteArray m_partName; // of the hidden file, until published
};
