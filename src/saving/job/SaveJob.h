#pragma once

#include "saving/download/DownloadServices.h"
#include "saving/download/VideoFetcher.h"
#include "saving/job/SaveFailure.h"
#include "saving/job/SaveProgress.h"
#include "saving/links/VideoLink.h"

#include <QElapsedTimer>
#include <QObject>
#include <QUrl>

#include <optional>

// Saving one video: a link goes in; its service is asked for the file, the file is fetched and checked to be
// a video; out come progress, then either `finished` (the file and the name to offer it under) or `failed`
// (a reason and a detail). The app has one job for the whole process, so a download outlives any screen;
// the headless command runs one of its own.
class SaveJob final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SaveJob)

public:
    enum class State {
        Idle,
        Asking,   // the download service is asked for the file's address
        Fetching, // the file is fetched
        Finished  // the file waits to be exported
    };

    explicit SaveJob(QObject *parent = nullptr);

    // The app's job, made on first use and kept to the end of the process.
    static SaveJob *app();

    // What became of a submitted text.
    struct Submission
    {
        bool stored = false;  // the link is in the link store
        bool started = false; // its video is being fetched
    };
    // Text that forms an address is stored; when the store cannot be opened it is not kept, and the first
    // time that happens in the process the user is told once (linkNotKeptUnseen), while the video is still
    // fetched.
    // The one entry for a typed link, from the home screen and from the command line. Blank text is ignored.
    // Text that forms no address fails ("URL is invalid"); any other link is stored, and when `fetch` is
    // true (the downloader) a link of a platform is fetched: started, or failed when it names no video.
    Submission submit(const QString &entered, bool fetch = true);
    // Starts saving the link; a job under way is cancelled first. A link that cannot be fetched fails.
    void start(const VideoLink &link);
    // Stops the request or the transfer; the partial file is removed; no failure is reported.
    void cancel();
    // The finished file has been exported (or the export was given up): the downloaded copy is removed.
    void exportEnded();

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] bool isBusy() const { return m_state == State::Asking || m_state == State::Fetching; }
    [[nodiscard]] const SaveProgress &progress() const { return m_progress; }
    [[nodiscard]] QUrl file() const { return m_file; } // while Finished
    [[nodiscard]] QString suggestedName() const { return m_suggestedName; }
    // The last failure, kept until the next link is submitted or started.
    [[nodiscard]] const std::optional<SaveFailure> &failure() const { return m_failure; }
    // A failure nobody has been told of yet: a screen that opens later still tells the user.
    [[nodiscard]] bool failureUnseen() const { return m_failure && !m_failureSeen; }
    void acknowledgeFailure();
    // A link was not kept because the store cannot be opened, and nobody has been told of it yet.
    [[nodiscard]] bool linkNotKeptUnseen() const { return m_linkNotKept == Notice::Unseen; }
    void acknowledgeLinkNotKept();

    [[nodiscard]] VideoFetcher &fetcher() { return m_fetcher; }

signals:
    void stateChanged();
    void progressChanged();
    void finished(const QUrl &file, const QString &suggestedName);
    void failed(const SaveFailure &failure);
    void failureUnseenChanged();
    void linkNotKeptUnseenChanged();

private:
    void setState(State state);
    void fail(const SaveFailure &failure);
    void report(const SaveFailure &failure);
    void forgetFailure();
    bool store(const QString &link);
    void onProgress(qint64 received, qint64 total);

    DownloadServices m_services;
    VideoFetcher m_fetcher;
    State m_state = State::Idle;
    VideoLink m_link;
    QString m_title;
    SaveProgress m_progress;
    QElapsedTimer m_clock;
    qint64 m_lastSampleMs = 0;
    qint64 m_lastSampleBytes = 0;
    QUrl m_file;
    QString m_suggestedName;
    std::optional<SaveFailure> m_failure;
    bool m_failureSeen = false;
    enum class Notice { None, Unseen, Seen };
    Notice m_linkNotKept = Notice::None;
};
