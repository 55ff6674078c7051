#pragma once

#include "saving/FileExport.h"
#include "saving/SaveFailure.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The export sheet's delegate: builds the destination from folder and name, copies the fetched file there and
// logs the outcome ("✅ Saved to: <destination>", "❌ Save cancelled"). The copy is a FileExport: whole or
// absent, and never in place of anything already there (a taken name becomes "name (2).mp4"); the failure's
// reason is kept for the sheet to show.
class Coordinator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(Coordinator)
    Q_PROPERTY(QString failureReason READ failureReason NOTIFY failureReasonChanged)
    // Set by a dialog: going away without a save or a cancel (dragged down, Escape) counts as a cancel.
    Q_PROPERTY(bool awaitsOutcome MEMBER m_awaitsOutcome)

public:
    explicit Coordinator(QObject *parent = nullptr) : QObject(parent) {}
    ~Coordinator() override;

    using Transfer = FileExport::Transfer;

    // The user picked destinations: the file is copied to the first. False (and logged) when the copy failed.
    Q_INVOKABLE bool didPickDocuments(const QUrl &file, const QList<QUrl> &destinations);
    // Saves the file at `destination` (or under the next free name beside it), on this thread, and logs the
    // outcome. Move renames when it can (no second write of a large video).
    bool saveFile(const QUrl &file, const QUrl &destination, Transfer transfer);
    // The outcome of an export, logged: "✅ Saved to: " and the file's address, or "❌ Failed to save video: "
    // and the detail, with the reason kept for failureReason().
    void exportFinished(const QString &savedPath);
    void exportFailed(const SaveFailure &failure);
    Q_INVOKABLE void wasCancelled();
    // The reason of the last failed save, as the user reads it; empty after a success.
    [[nodiscard]] QString failureReason() const { return m_failureReason; }

    // Where the sheet starts: the user's videos folder, or home when there is none.
    [[nodiscard]] Q_INVOKABLE QUrl startFolder() const;
    // The file `name` in `folder`, exactly as typed: no character of the name is read as part of an address.
    [[nodiscard]] Q_INVOKABLE QUrl destination(const QUrl &folder, const QString &name) const;
    // `name`, or a numbered "name (2).mp4" when something is already there.
    [[nodiscard]] Q_INVOKABLE QString freeName(const QUrl &folder, const QString &name) const;
    [[nodiscard]] Q_INVOKABLE QUrl parentFolder(const QUrl &folder) const;
    // The name of a file, when nothing better is known.
    [[nodiscard]] Q_INVOKABLE QString fileName(const QUrl &file) const;
    // The folder as the user reads it.
    [[nodiscard]] Q_INVOKABLE QString displayPath(const QUrl &folder) const;
    // Whether something is already at a chosen place (it would be replaced).
    [[nodiscard]] Q_INVOKABLE bool exists(const QUrl &destination) const;

signals:
    void failureReasonChanged();

private:
    void setFailureReason(const QString &reason);

    QString m_failureReason;
    bool m_awaitsOutcome = false;
    bool m_outcomeLogged = false;
};
