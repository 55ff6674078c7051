/*
 * Carries out the export sheet's choices: it turns folder and name into local-file URLs, runs a
 * FileExport on the calling thread and logs each outcome once. m_outcomeLogged ties these paths
 * together. A save, an empty pick or a cancel sets it, and the destructor logs a cancel only when
 * the dialog marked an outcome as awaited and none was logged. A failure sets the shown reason but
 * not the flag, so a later cancel or the destructor still logs it.
 */
#include "saving/Coordinator.h"

#include "platform/LogText.h"
#include "platform/Logging.h"
#include "saving/SuggestedName.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>

Coordinator::~Coordinator()
{
    if (m_awaitsOutcome && !m_outcomeLogged)
        wasCancelled();
}

bool Coordinator::didPickDocuments(const QUrl &file, const QList<QUrl> &destinations)
{
    if (destinations.isEmpty()) {
        // An empty pick is logged as a save to an unknown place and returns success.
        qCInfo(lcSaving).noquote() << QStringLiteral("✅ Saved to: Unknown");
        m_outcomeLogged = true;
        return true;
    }
    return saveFile(file, destinations.first(), Transfer::Copy);
}

bool Coordinator::saveFile(const QUrl &file, const QUrl &destination, Transfer transfer)
{
    const QFileInfo target(destination.toLocalFile());
    // The cancel flag handed to run is never set, so the export always runs to its end.
    const std::atomic_bool never{false};
    const FileExport::Outcome outcome =
        FileExport(file.toLocalFile(), target.absolutePath(), target.fileName(), transfer).run(never);
    if (outcome.failure) {
        exportFailed(*outcome.failure);
        return false;
    }
    exportFinished(outcome.savedPath);
    return true;
}

void Coordinator::exportFinished(const QString &savedPath)
{
    // Clearing the reason on success keeps an old failure from staying on the sheet.
    setFailureReason({});
    m_outcomeLogged = true;
    qCInfo(lcSaving).noquote() << QStringLiteral("✅ Saved to: ") +
                                      quotedForLog(QUrl::fromLocalFile(savedPath).toString());
}

void Coordinator::exportFailed(const SaveFailure &failure)
{
    qCInfo(lcSaving).noquote() << QStringLiteral("❌ Failed to save video: ") + failure.detail;
    setFailureReason(failure.reasonText());
}

void Coordinator::wasCancelled()
{
    if (m_outcomeLogged)
        return;
    m_outcomeLogged = true;
    qCInfo(lcSaving).noquote() << QStringLiteral("❌ Save cancelled");
}

QUrl Coordinator::startFolder() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    // A missing or empty videos location falls back to the home directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder);
}

QUrl Coordinator::destination(const QUrl &folder, const QString &name) const
{
    return QUrl::fromLocalFile(QDir(folder.toLocalFile()).filePath(name));
}

QString Coordinator::freeName(const QUrl &folder, const QString &name) const
{
    return SuggestedName::freeIn(folder.toLocalFile(), name);
}

QUrl Coordinator::parentFolder(const QUrl &folder) const
{
    QDir dir(folder.toLocalFile());
    // At the root, cdUp fails and the root itself is returned.
    dir.cdUp();
    return QUrl::fromLocalFile(dir.absolutePath());
}

QString Coordinator::fileName(const QUrl &file) const
{
    return QFileInfo(file.toLocalFile()).fileName();
}

QString Coordinator::displayPath(const QUrl &folder) const
{
    return QDir::toNativeSeparators(folder.toLocalFile());
}

bool Coordinator::exists(const QUrl &destination) const
{
    // A URL that is not a local file never counts as existing.
    return destination.isLocalFile() && QFileInfo::exists(destination.toLocalFile());
}

void Coordinator::setFailureReason(const QString &reason)
{
    // An unchanged reason emits nothing, so bindings are not refreshed for no change.
    if (m_failureReason == reason)
        return;
    m_failureReason = reason;
    emit failureReasonChanged();
}
