#include "saving/home/HomeSubmission.h"

#include "platform/AppFlags.h"
#include "saving/job/SaveJob.h"
#include "saving/links/VideoLink.h"
#include "saving/store/LinkStore.h"

HomeSubmission::HomeSubmission(QObject *parent)
    : QObject(parent), m_job(SaveJob::app()), m_conSource([] { return AppFlags::standard()->con(); })
{
    m_returnTimer.setSingleShot(true);
    m_returnTimer.setInterval(std::chrono::milliseconds(500));
    connect(&m_returnTimer, &QTimer::timeout, this, [this] {
        setFileToShare(QUrl(), QString());
        updateLoading();
    });
    connect(m_job, &SaveJob::stateChanged, this, &HomeSubmission::updateLoading);
    connect(m_job, &SaveJob::progressChanged, this, &HomeSubmission::progressChanged);
    connect(m_job, &SaveJob::finished, this, &HomeSubmission::setFileToShare);
    connect(m_job, &SaveJob::failed, this,
            [this](const SaveFailure &failure) { showFailure(failure.reasonText()); });
    followJob();
    refresh();
}

// A screen made while the job runs, waits for export or has failed unseen shows that at once.
void HomeSubmission::followJob()
{
    if (m_job->state() == SaveJob::State::Finished)
        setFileToShare(m_job->file(), m_job->suggestedName());
    else if (m_job->failure())
        showFailure(m_job->failure()->reasonText());
    updateLoading();
}

void HomeSubmission::refresh()
{
    setCon(m_conSource());
}

void HomeSubmission::submitLink(const QString &urlOrSearch)
{
    refresh();
    const VideoLink link = VideoLink::read(urlOrSearch);
    if (link.problem == VideoLink::Problem::Empty) // nothing typed (or only blanks): the press is ignored
        return;
    if (!link.isAddress()) // nothing is stored, nothing is asked
        return showFailure(SaveFailure{SaveReason::NotAVideoLink, {}}.reasonText());
    LinkStore::shared().saveLink(link.text);
    if (m_con || link.platform == LinkRules::Platform::None)
        return;               // stored; a link of no platform is sent nowhere
    if (!link.canBeFetched()) // a YouTube link without a video id
        return showFailure(SaveFailure{SaveReason::NotAVideoLink, {}}.reasonText());
    m_job->start(link);
}

void HomeSubmission::cancel()
{
    m_job->cancel();
}

void HomeSubmission::exportSheetClosed()
{
    m_job->exportEnded();
    m_returnTimer.start();
    updateLoading();
}

bool HomeSubmission::canCancel() const
{
    return m_job->isBusy();
}

bool HomeSubmission::sizeKnown() const
{
    return m_job->progress().sizeKnown();
}

double HomeSubmission::progress() const
{
    return m_job->progress().fraction();
}

QString HomeSubmission::progressText() const
{
    return m_job->progress().text();
}

void HomeSubmission::showFailure(const QString &reason)
{
    m_failureReason = reason;
    setShowInvalidAlert(true);
}

void HomeSubmission::updateLoading()
{
    const bool loading =
        m_job->isBusy() || m_job->state() == SaveJob::State::Finished || m_returnTimer.isActive();
    emit jobStateChanged();
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void HomeSubmission::setCon(bool con)
{
    if (m_con == con)
        return;
    m_con = con;
    emit conChanged();
}

void HomeSubmission::setShowInvalidAlert(bool shown)
{
    if (!shown)
        m_job->acknowledgeFailure();
    if (m_showInvalidAlert == shown)
        return;
    m_showInvalidAlert = shown;
    emit showInvalidAlertChanged();
}

void HomeSubmission::setFileToShare(const QUrl &file, const QString &name)
{
    if (m_fileToShare == file)
        return;
    m_fileToShare = file;
    m_suggestedName = name;
    emit fileToShareChanged();
    if (!file.isEmpty())
        setShowFileExporter(true); // the export sheet opens whenever a file arrives
}

void HomeSubmission::setShowFileExporter(bool shown)
{
    if (m_showFileExporter == shown)
        return;
    m_showFileExporter = shown;
    emit showFileExporterChanged();
}
