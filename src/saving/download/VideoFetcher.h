#pragma once

#include "saving/download/FileTransfer.h"
#include "saving/job/SaveFailure.h"

#include <QObject>
#include <QSet>
#include <QUrl>

#include <chrono>
#include <memory>

class QThread;

// Fetches a video file (http or https only) and streams its body, exactly as received, into
// `<downloads folder>/<UUID>.mp4`, on a thread of its own. The downloads folder belongs to the app and is
// readable by the user alone. A fetch that fails in any way (transport error, non-2xx status, no data for the
// no-data timeout, less than the lowest speed (AppConfig::lowestSpeed) over its time, a body shorter than
// announced, not a video, a write error, a body that would eat into the disk's reserve) logs one line, leaves
// no file behind and emits failed(). A file being written, or fetched and not yet released, is locked, so
// that removeStaleDownloads() of another process never takes it.
class VideoFetcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VideoFetcher)

public:
    static constexpr std::chrono::milliseconds defaultNoDataTimeout{60000};

    explicit VideoFetcher(QObject *parent = nullptr);
    ~VideoFetcher() override;

    // Starts the fetch and returns at once. One fetch at a time: a new call abandons the running one.
    void downloadVideo(const QUrl &address);
    // Stops the running fetch; its thread removes what it wrote. Nothing is emitted.
    void cancel();
    // The fetched file is no longer needed: it is removed (if it is still there) and its lock let go.
    void releaseFile();

    void setNoDataTimeout(std::chrono::milliseconds timeout) { m_noDataTimeout = timeout; }
    // Where the files go; the default is defaultDownloadsFolder().
    void setDownloadsFolder(const QString &folder) { m_folder = folder; }
    [[nodiscard]] QString downloadsFolder() const;

    // `$TMPDIR/quillet-<user>-downloads` (only an absolute TMPDIR counts), made with permissions 0700 and
    // checked to be a real folder of this user readable by nobody else; otherwise `<app cache>/downloads`.
    // Always absolute; empty if neither works.
    [[nodiscard]] static QString defaultDownloadsFolder();
    // Removes the downloads an interrupted run left in `folder`: files no running fetch holds.
    static void removeStaleDownloads(const QString &folder);

    // Reports from the fetch's thread, delivered on this object's thread.
    void transferProgressed(int generation, qint64 received, qint64 total);
    void transferEnded(int generation, const QString &file, int lockFd, const FileTransfer::Outcome &outcome);

signals:
    void progress(qint64 bytesReceived, qint64 bytesTotal); // bytesTotal is -1 while unknown
    // `container` is what the file turned out to be; the file's own name always ends in ".mp4".
    void downloaded(const QUrl &file, VideoSignature::Container container);
    void failed(const SaveFailure &failure);

private:
    void abandon();
    void endSoon(SaveReason reason, const QString &problem);

    std::shared_ptr<FileTransfer> m_transfer;
    QSet<QThread *> m_threads;
    QString m_folder;
    QString m_file; // the fetched file, until released
    int m_fileLock = -1;
    std::chrono::milliseconds m_noDataTimeout = defaultNoDataTimeout;
    int m_generation = 0;
};
