/*
 * Drives one save through Idle, Asking, Fetching and Finished. submit() reads and stores the typed
 * link, and start() resets the progress and asks the download services. The address they find
 * hands control to the fetcher, whose downloaded signal names the file and ends in Finished.
 * Failures from either stage go through fail(), which acts only while busy, and the failure and
 * link-not-kept notices each keep a seen flag, so a screen opened later can still show them.
 */
#include "saving/job/SaveJob.h"

#include "platform/AppOwned.h"
#include "saving/job/SuggestedName.h"
#include "saving/store/LinkStore.h"

namespace {

// How much each new measurement moves the shown rate: steady enough to read, quick enough to follow.
constexpr double rateSmoothing = 0.3;

} // namespace

SaveJob::SaveJob(QObject *parent) : QObject(parent), m_fetcher(this)
{
    connect(&m_services, &DownloadServices::failed, this, &SaveJob::fail);
    connect(&m_services, &DownloadServices::fileAddressFound, this,
            [this](const QUrl &address, const QString &title) {
                m_title = title;
                setState(State::Fetching);
                m_fetcher.downloadVideo(address);
            });
    connect(&m_fetcher, &VideoFetcher::progress, this, &SaveJob::onProgress);
    connect(&m_fetcher, &VideoFetcher::failed, this, &SaveJob::fail);
    connect(&m_fetcher, &VideoFetcher::downloaded, this,
            [this](const QUrl &file, VideoSignature::Container container) {
                m_file = file;
                // Named after what arrived, whatever the service called it.
                m_suggestedName = SuggestedName::forVideo(m_title, m_link.platformName(), m_link.videoId,
                                                          VideoSignature::extension(container));
                setState(State::Finished);
                emit finished(m_file, m_suggestedName);
            });
}

SaveJob *SaveJob::app()
{
    return appOwned<SaveJob>([] { return new SaveJob; });
}

SaveJob::Submission SaveJob::submit(const QString &entered, bool fetch)
{
    const VideoLink link = VideoLink::read(entered);
    // Blank text returns {false, false} and leaves the last failure in place.
    if (link.problem == VideoLink::Problem::Empty)
        return {};
    forgetFailure();
    if (!link.isAddress()) { // nothing is stored, nothing is asked
        report({SaveReason::NotAVideoLink, {}});
        return {};
    }
    const bool stored = store(link.text);
    if (!fetch || link.platform == LinkRules::Platform::None)
        return {stored, false}; // a link of no platform is sent nowhere
    if (!link.canBeFetched()) { // a YouTube link without a video id
        report({SaveReason::NotAVideoLink, {}});
        return {stored, false};
    }
    start(link);
    return {stored, true};
}

void SaveJob::start(const VideoLink &link)
{
    // Stops a running request and releases a finished file still waiting for export, so the new
    // save starts from Idle with no file held.
    cancel();
    exportEnded();
    forgetFailure();
    m_link = link;
    m_title.clear();
    m_progress = SaveProgress{};
    m_clock.start();
    // The sample baseline restarts at zero with the clock, so the first rate is measured from the
    // start of this save.
    m_lastSampleMs = 0;
    m_lastSampleBytes = 0;
    emit progressChanged();
    setState(State::Asking);
    m_services.ask(link);
}

void SaveJob::cancel()
{
    if (!isBusy())
        return;
    m_services.cancel();
    m_fetcher.cancel();
    setState(State::Idle);
}

void SaveJob::exportEnded()
{
    if (m_state != State::Finished)
        return;
    m_fetcher.releaseFile();
    m_file.clear();
    setState(State::Idle);
}

void SaveJob::acknowledgeFailure()
{
    if (!failureUnseen())
        return;
    m_failureSeen = true;
    emit failureUnseenChanged();
}

bool SaveJob::store(const QString &link)
{
    if (LinkStore::shared().saveLink(link))
        return true;
    // Only the first store failure in the process raises the notice; once it is Seen it stays Seen
    // and later failures stay silent.
    if (m_linkNotKept == Notice::None) {
        m_linkNotKept = Notice::Unseen;
        emit linkNotKeptUnseenChanged();
    }
    return false;
}

void SaveJob::acknowledgeLinkNotKept()
{
    if (m_linkNotKept != Notice::Unseen)
        return;
    m_linkNotKept = Notice::Seen;
    emit linkNotKeptUnseenChanged();
}

void SaveJob::forgetFailure()
{
    const bool wasUnseen = failureUnseen();
    m_failure.reset();
    if (wasUnseen)
        emit failureUnseenChanged();
}

void SaveJob::fail(const SaveFailure &failure)
{
    // A failure that arrives when no save is under way, such as one after cancel(), is dropped.
    if (!isBusy())
        return;
    setState(State::Idle);
    report(failure);
}

void SaveJob::report(const SaveFailure &failure)
{
    m_failure = failure;
    // Every new failure is unseen again, even when the one before was acknowledged.
    m_failureSeen = false;
    emit failed(failure);
    emit failureUnseenChanged();
}

void SaveJob::onProgress(qint64 received, qint64 total)
{
    const qint64 now = m_clock.elapsed();
    const qint64 spanMs = now - m_lastSampleMs;
    // Once a rate exists, a new sample is taken at most every 200 ms; before that, any positive
    // span counts, so a rate shows at once. For example, 307200 bytes in 250 ms gives 1228800 B/s.
    // With a previous rate of 1000000, a measurement of 2000000 moves the shown rate to 1300000.
    if (spanMs >= 200 || (m_progress.bytesPerSecond == 0 && spanMs > 0)) {
        const double rate = double(received - m_lastSampleBytes) * 1000.0 / double(spanMs);
        m_progress.bytesPerSecond =
            m_progress.bytesPerSecond > 0
                ? m_progress.bytesPerSecond + rateSmoothing * (rate - m_progress.bytesPerSecond)
                : rate;
        m_lastSampleMs = now;
        m_lastSampleBytes = received;
    }
    m_progress.received = received;
    m_progress.total = total;
    emit progressChanged();
}

void SaveJob::setState(State state)
{
    // Setting the same state again emits nothing.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}
