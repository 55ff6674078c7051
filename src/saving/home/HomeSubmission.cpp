/*
 * Relays the app's SaveJob to one screen: the constructor forwards the job's signals as this
 * object's notifications, so each getter reads the job afresh. Only "con", the exporter flag and
 * the return timer live here.
 */
#include "saving/home/HomeSubmission.h"

#include "platform/AppFlags.h"

HomeSubmission::HomeSubmission(QObject *parent) : QObject(parent), m_job(SaveJob::app())
{
    m_returnTimer.setSingleShot(true);
    // Fires once, 500 ms after the sheet closes; its timeout re-notifies isLoading, which then
    // reads false if the job is idle.
    m_returnTimer.setInterval(std::chrono::milliseconds(500));
    connect(&m_returnTimer, &QTimer::timeout, this, &HomeSubmission::isLoadingChanged);
    connect(m_job, &SaveJob::stateChanged, this, &HomeSubmission::isLoadingChanged);
    connect(m_job, &SaveJob::stateChanged, this, &HomeSubmission::fileToShareChanged);
    connect(m_job, &SaveJob::progressChanged, this, &HomeSubmission::progressChanged);
    connect(m_job, &SaveJob::failureUnseenChanged, this, &HomeSubmission::showInvalidAlertChanged);
    connect(m_job, &SaveJob::linkNotKeptUnseenChanged, this, &HomeSubmission::showNotKeptAlertChanged);
    // The export sheet opens whenever a file arrives, and on a screen made while one waits.
    connect(m_job, &SaveJob::finished, this, [this] { setShowFileExporter(true); });
    // A screen made while a finished file waits shows the sheet at once, having missed finished().
    m_showFileExporter = m_job->state() == SaveJob::State::Finished;
    refresh();
}

void HomeSubmission::refresh()
{
    setCon(AppFlags::standard()->con());
}

void HomeSubmission::submitLink(const QString &urlOrSearch)
{
    refresh();
    // "con" is read again first, so the flag handed to the job follows the current setting.
    m_job->submit(urlOrSearch, !m_con);
}

void HomeSubmission::cancel()
{
    m_job->cancel();
}

void HomeSubmission::exportSheetClosed()
{
    // The timer starts before the job ends the export, so isLoading stays true when the job's
    // state change notifies.
    m_returnTimer.start();
    m_job->exportEnded();
}

bool HomeSubmission::isLoading() const
{
    return m_job->state() != SaveJob::State::Idle || m_returnTimer.isActive();
}

QString HomeSubmission::failureReason() const
{
    return m_job->failure() ? m_job->failure()->reasonText() : QString();
}

void HomeSubmission::setShowInvalidAlert(bool shown)
{
    if (!shown)
        m_job->acknowledgeFailure();
}

void HomeSubmission::setShowNotKeptAlert(bool shown)
{
    if (!shown)
        m_job->acknowledgeLinkNotKept();
}

void HomeSubmission::setCon(bool con)
{
    if (m_con == con)
        return;
    m_con = con;
    emit conChanged();
}

void HomeSubmission::setShowFileExporter(bool shown)
{
    if (m_showFileExporter == shown)
        return;
    m_showFileExporter = shown;
    emit showFileExporterChanged();
}
