/*
 * Runs one export at a time through an ExportTask and turns its signals into the state a view
 * reads: progress as a fraction, whether saving changed, and the last failure's reason. A finished
 * export is logged, remembers its folder for the next startFolder() and emits saved(). A failed
 * one is logged and announces its reason. m_outcomeLogged marks a logged success or cancel, so
 * that wasCancelled() and the destructor add no second line.
 */
#include "saving/home/Coordinator.h"

#include "platform/AppFlags.h"
#include "saving/job/ExportLog.h"
#include "saving/job/SuggestedName.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

Coordinator::Coordinator(QObject *parent) : QObject(parent)
{
    connect(&m_task, &ExportTask::progress, this,
            [this](qint64 done, qint64 total) { setProgress(total > 0 ? double(done) / double(total) : 0); });
    connect(&m_task, &ExportTask::finished, this, [this](const QString &savedPath) {
        ExportLog::saved(savedPath);
        m_outcomeLogged = true;
        AppFlags::standard()->setSaveFolder(QFileInfo(savedPath).absolutePath());
        emit savingChanged();
        emit saved(QUrl::fromLocalFile(savedPath));
    });
    connect(&m_task, &ExportTask::failed, this, [this](const SaveFailure &failure) {
        ExportLog::failed(failure);
        emit failureReasonChanged();
        emit savingChanged();
    });
    connect(&m_task, &ExportTask::cancelled, this, &Coordinator::savingChanged);
}

Coordinator::~Coordinator()
{
    // An export still awaited and never logged is recorded as cancelled when the coordinator goes.
    if (m_awaitsOutcome && !m_outcomeLogged)
        wasCancelled();
}

void Coordinator::save(const QUrl &file, const QUrl &folder, const QString &name)
{
    setProgress(0);
    // A task that refuses to start leaves the saving state and the last reason as they were; only
    // the progress is reset.
    if (!m_task.start(file.toLocalFile(), folder.toLocalFile(), name))
        return;
    emit failureReasonChanged(); // the last attempt's reason goes
    emit savingChanged();
}

void Coordinator::stopSaving()
{
    m_task.cancel();
}

void Coordinator::wasCancelled()
{
    if (m_outcomeLogged)
        return;
    m_outcomeLogged = true;
    ExportLog::cancelled();
}

QString Coordinator::failureReason() const
{
    return m_task.failure() ? m_task.failure()->reasonText() : QString();
}

QUrl Coordinator::startFolder() const
{
    QString folder = AppFlags::standard()->saveFolder();
    // Falls back from the remembered folder to the movies folder, then home; each must be an
    // existing folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder);
}

QString Coordinator::freeName(const QUrl &folder, const QString &name) const
{
    return SuggestedName::freeIn(folder.toLocalFile(), name);
}

QUrl Coordinator::parentFolder(const QUrl &folder) const
{
    QDir dir(folder.toLocalFile());
    // A folder with no parent, such as the root, comes back unchanged.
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

void Coordinator::setProgress(double progress)
{
    // Repeated reports of the same fraction emit nothing.
    if (m_progress == progress)
        return;
    m_progress = progress;
    emit progressChanged();
}
