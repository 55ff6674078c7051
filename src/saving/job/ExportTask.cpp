#include "saving/job/ExportTask.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

constexpr qint64 progressPause = 100; // ms: a bar moves smoothly at ten steps a second

} // namespace

ExportTask::ExportTask(QObject *parent) : QObject(parent) {}

ExportTask::~ExportTask()
{
    cancel();
    if (m_thread)
        m_thread->wait(); // its reports still queued for this object go with it
}

bool ExportTask::start(const QString &source, const QString &folder, const QString &name,
                       FileExport::Transfer transfer)
{
    if (isRunning())
        return false;
    m_cancelled = false;
    m_savedPath.clear();
    m_failure.reset();
    m_thread.reset(
        QThread::create([this, exporter = FileExport(source, folder, name, transfer)] { run(exporter); }));
    m_thread->start();
    return true;
}

void ExportTask::cancel()
{
    m_cancelled = true;
}

// On the export's thread: reports go to this object's thread through its event loop.
void ExportTask::run(const FileExport &exporter)
{
    QElapsedTimer sinceReport;
    bool reported = false;
    const FileExport::Outcome outcome = exporter.run(m_cancelled, [&](qint64 done, qint64 total) {
        if (reported && done < total && sinceReport.elapsed() < progressPause)
            return;
        reported = true;
        sinceReport.start();
        QMetaObject::invokeMethod(this, [this, done, total] { emit progress(done, total); });
    });
    QMetaObject::invokeMethod(this, [this, outcome] { ended(outcome); });
}

void ExportTask::ended(const FileExport::Outcome &outcome)
{
    m_thread->wait(); // it is past its last report
    m_thread.reset();
    m_savedPath = outcome.savedPath;
    m_failure = outcome.failure;
    if (outcome.failure)
        emit failed(*outcome.failure);
    else if (outcome.cancelled)
        emit cancelled();
    else
        emit finished(outcome.savedPath);
}
