/*
 * Drives the home screen's submit flow. The constructor chains the download services to the
 * fetcher, so a found address is fetched at once, and it routes progress, the downloaded file and
 * either stage's failure into the screen's properties. submitLink reads "con" afresh, normalises
 * and checks the link, and stores it. Only when "con" is false does it hand the link to
 * startRequest, which picks the service by platform. Each setter emits only on a real change.
 */
#include "saving/HomeSubmission.h"

#include "platform/UserDefaults.h"
#include "saving/CoreDataManager.h"
#include "saving/LinkRules.h"

HomeSubmission::HomeSubmission(QObject *parent)
    : QObject(parent),
      m_conSource([] { return UserDefaults::standard()->boolForKey(QStringLiteral("con")); }),
      m_services(&m_network), m_fetcher(this)
{
    // Single-shot: one closing of the sheet clears the file once, and a restart before it fires
    // pushes the clearing back.
    m_returnTimer.setSingleShot(true);
    m_returnTimer.setInterval(std::chrono::milliseconds(500));
    connect(&m_returnTimer, &QTimer::timeout, this, [this] {
        setFileToShare(QUrl());
        setIsLoading(false);
    });

    // Progress restarts at (0, -1), where -1 means the total is not known yet.
    connect(&m_services, &DownloadServices::requestStarted, this, [this] {
        setProgress(0, -1);
        setIsLoading(true);
    });
    connect(&m_services, &DownloadServices::failed, this, &HomeSubmission::fail);
    // The old file is cleared first, so the file that arrives next always counts as a change,
    // which is what opens the export sheet.
    connect(&m_services, &DownloadServices::fileAddressFound, this, [this](const QUrl &address) {
        setFileToShare(QUrl());
        m_fetcher.downloadVideo(address);
    });
    connect(&m_fetcher, &VideoFetcher::progress, this, &HomeSubmission::setProgress);
    connect(&m_fetcher, &VideoFetcher::failed, this, &HomeSubmission::fail);
    connect(&m_fetcher, &VideoFetcher::downloaded, this, &HomeSubmission::setFileToShare);
    refresh();
}

void HomeSubmission::refresh()
{
    setCon(m_conSource());
}

void HomeSubmission::submitLink(const QString &urlOrSearch)
{
    refresh();
    // Empty input is ignored without an alert; input of blanks only is not empty here and is
    // judged after normalising.
    if (urlOrSearch.isEmpty())
        return;
    const QString link = LinkRules::normalizeLink(urlOrSearch);
    if (!LinkRules::formsAddress(link))
        return setShowInvalidAlert(true);
    // With "con" true the link is only stored and no request is made.
    if (m_con) {
        CoreDataManager::shared().saveLink(link);
        return;
    }
    // This fails only for text that is not valid UTF-16, and then nothing is stored.
    if (!LinkRules::queryEncode(link))
        return setShowInvalidAlert(true);
    CoreDataManager::shared().saveLink(link);
    startRequest(link);
}

void HomeSubmission::startRequest(const QString &link)
{
    // The domains are read from the settings on each request.
    const LinkRules::Domains domains = LinkRules::Domains::fromConfig();
    // "tok" is tested before the YouTube and Instagram domains, so any link containing it goes to
    // TikTok.
    switch (LinkRules::classifyLink(link, domains)) {
    case LinkRules::Platform::TikTok:
        return m_services.fetchTikTokVideo(link);
    case LinkRules::Platform::YouTube:
        return m_services.fetchYouTubeVideo(LinkRules::extractYouTubeID(link, domains));
    case LinkRules::Platform::Instagram:
        return m_services.fetchInstagramVideo(link);
    // No request is sent, so the loading state is never entered.
    case LinkRules::Platform::None:
        return;
    }
}

void HomeSubmission::exportSheetClosed()
{
    // isLoading stays true while the sheet is open; this timer is what ends it.
    m_returnTimer.start();
}

void HomeSubmission::fail()
{
    setShowInvalidAlert(true);
    setIsLoading(false);
}

void HomeSubmission::setCon(bool con)
{
    if (m_con == con)
        return;
    m_con = con;
    emit conChanged();
}

void HomeSubmission::setIsLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void HomeSubmission::setShowInvalidAlert(bool shown)
{
    if (m_showInvalidAlert == shown)
        return;
    m_showInvalidAlert = shown;
    emit showInvalidAlertChanged();
}

void HomeSubmission::setFileToShare(const QUrl &file)
{
    if (m_fileToShare == file)
        return;
    m_fileToShare = file;
    emit fileToShareChanged();
    // An empty file never closes the sheet; only setShowFileExporter does.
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

void HomeSubmission::setProgress(qint64 received, qint64 total)
{
    // Both numbers are compared, so one progressChanged covers a change of either.
    if (m_bytesReceived == received && m_bytesTotal == total)
        return;
    m_bytesReceived = received;
    m_bytesTotal = total;
    emit progressChanged();
}
