#pragma once

#include "saving/job/FileExport.h"
#include "saving/job/SaveFailure.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class QThread;

// One FileExport at a time on a thread of its own, so that a copy of any size never holds up the thread this
// object lives on; what happens is reported there: progress now and then, then exactly one of finished,
// failed or cancelled. Going away cancels the export and waits for its thread (a cancelled copy stops within
// a chunk and leaves nothing behind).
class ExportTask final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExportTask)

public:
    explicit ExportTask(QObject *parent = nullptr);
    ~ExportTask() override;

    // Starts putting `source` into `folder` as `name` (or the next free name) and returns at once; false,
    // and nothing started, while an export runs.
    bool start(const QString &source, const QString &folder, const QString &name,
               FileExport::Transfer transfer = FileExport::Transfer::Move);
    // Stops the running export; cancelled() follows (or finished(), if the file had its name already).
    void cancel();

    [[nodiscard]] bool isRunning() const { return m_thread != nullptr; }
    // Of the last export that ended: where the file went, or why it did not.
    [[nodiscard]] QString savedPath() const { return m_savedPath; }
    [[nodiscard]] const std::optional<SaveFailure> &failure() const { return m_failure; }

signals:
    // At most about ten times a second, and once more when all is done.
    void progress(qint64 done, qint64 total);
    void finished(const QString &savedPath);
    void failed(const SaveFailure &failure);
    void cancelled();

private:
    void run(const FileExport &exporter);
    void ended(const FileExport::Outcome &outcome);

    std::unique_ptr<QThread> m_thread;
    std::atomic_bool m_cancelled{false};
    QString m_savedPath;
    std::optional<SaveFailure> m_failure;
};
