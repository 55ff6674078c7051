#pragma once

#include "saving/job/NoReplace.h"
#include "saving/job/SaveFailure.h"

#include <QString>

#include <atomic>
#include <functional>
#include <optional>

// Puts a file into a folder under a name, never replacing anything there: when the name is taken by then (a
// file, a folder, a symlink, dangling or not), the file gets the next free name, "name (2).mp4" and so on.
// On one file system a move is a rename, at once whatever the size. Otherwise the bytes are copied into a
// file that has no name in the folder yet, which gets its name only once it is complete, with the permissions
// a new file gets (0666 less the umask) and on the disk; a failed or cancelled copy leaves nothing behind. A
// move removes the source once the file is in place; a copy keeps it. A plain type: the command line uses it
// without an event loop; ExportTask runs it on a thread.
class FileExport final
{
public:
    enum class Transfer { Move, Copy };

    struct Outcome
    {
        QString savedPath; // where the file is now, when it worked
        std::optional<SaveFailure> failure;
        bool cancelled = false;
    };
    using Progress = std::function<void(qint64 done, qint64 total)>;

    FileExport(QString source, QString folder, QString name, Transfer transfer = Transfer::Move);

    // Runs on the calling thread until done; `cancelled` may be set from another thread, and is seen between
    // two chunks of a copy. `progress` is called on the calling thread after each chunk.
    [[nodiscard]] Outcome run(const std::atomic_bool &cancelled, const Progress &progress = {}) const;

    // Removes what saves killed during a copy left in `folder` (hidden ".quillet-XXXXXX.part" files of this
    // user that no save holds); nothing else.
    static void removeLeftovers(const QString &folder);

private:
    [[nodiscard]] NoReplace::Named renameSource(int source, int dir) const;
    [[nodiscard]] Outcome copy(int source, qint64 size, int dir, const std::atomic_bool &cancelled,
                               const Progress &progress) const;
    [[nodiscard]] Outcome saved(const QString &name) const;
    [[nodiscard]] Outcome failed(int error, const QString &path) const;
    [[nodiscard]] QString destination() const;

    QString m_source;
    QString m_folder;
    QString m_name;
    Transfer m_transfer;
};
