#pragma once

#include "saving/job/ExportTask.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The export sheet's delegate: builds the destination from folder and name, puts the fetched file there on a
// thread of its own (a rename on one file system, a copy across two, never in place of anything already
// there: a taken name becomes "name (2).mp4") and logs the outcome ("✅ Saved to: <file>", "❌ Failed to save
// video: <detail>", "❌ Save cancelled"). The folder a video was saved into is where the next sheet starts.
class Coordinator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(Coordinator)
    Q_PROPERTY(QString failureReason READ failureReason NOTIFY failureReasonChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged) // 0 to 1 while saving
    // Set by a dialog: going away without a save or a cancel (dragged down, Escape) counts as a cancel.
    Q_PROPERTY(bool awaitsOutcome MEMBER m_awaitsOutcome)

public:
    explicit Coordinator(QObject *parent = nullptr);
    ~Coordinator() override;

    // Starts putting `file` into `folder` as `name` and returns at once; saved() or a failure reason follows.
    Q_INVOKABLE void save(const QUrl &file, const QUrl &folder, const QString &name);
    // Stops a save under way; what it had written is removed and the fetched file stays.
    Q_INVOKABLE void stopSaving();
    // The sheet closes without a save: logged once.
    Q_INVOKABLE void wasCancelled();

    [[nodiscard]] bool saving() const { return m_task.isRunning(); }
    [[nodiscard]] double progress() const { return m_progress; }
    // The reason of the last failed save, as the user reads it; empty after a success.
    [[nodiscard]] QString failureReason() const;

    // Where the sheet starts: the folder of the last save, else the user's videos folder, else home.
    [[nodiscard]] Q_INVOKABLE QUrl startFolder() const;
    // `name`, or a numbered "name (2).mp4" when anything (a file, a folder, a link) has that name already.
    [[nodiscard]] Q_INVOKABLE QString freeName(const QUrl &folder, const QString &name) const;
    [[nodiscard]] Q_INVOKABLE QUrl parentFolder(const QUrl &folder) const;
    // The name of a file, when nothing better is known.
    [[nodiscard]] Q_INVOKABLE QString fileName(const QUrl &file) const;
    // The folder as the user reads it.
    [[nodiscard]] Q_INVOKABLE QString displayPath(const QUrl &folder) const;

signals:
    void saved(const QUrl &file);
    void failureReasonChanged();
    void savingChanged();
    void progressChanged();

private:
    void setProgress(double progress);

    ExportTask m_task;
    double m_progress = 0;
    bool m_awaitsOutcome = false;
    bool m_outcomeLogged = false;
};
