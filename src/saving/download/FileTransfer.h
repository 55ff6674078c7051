#pragma once

#include "saving/download/SpaceReserve.h"
#include "saving/download/SpeedFloor.h"
#include "saving/download/VideoSignature.h"
#include "saving/job/SaveFailure.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <functional>

// One HTTP(S) GET whose body goes, exactly as received, to a file descriptor. It runs on the calling
// thread until the transfer ends, so the caller gives it a thread of its own: one thread receives and writes,
// with no hand-over between threads, which keeps a large video as fast as the network allows. Only a video is
// a success: the first bytes are checked as they arrive, so an error page or an empty answer never passes.
// A host that sends below the lowest speed fails, and the file never eats into its file system's reserve
// (SpaceReserve): an announced length that does not fit is refused before the body, and a body without end
// stops while the reserve is still free.
class FileTransfer final
{
public:
    struct Outcome
    {
        qint64 received = 0;
        QString problem; // empty when the whole body of a video arrived with a 2xx status
        SaveReason reason = SaveReason::NoConnection;
        bool cancelled = false;
        // What the video turned out to be.
        VideoSignature::Container container = VideoSignature::Container::None;
    };
    using Progress = std::function<void(qint64 received, qint64 total)>; // total is -1 while unknown
    using StorageProbe = std::function<SpaceReserve::Storage(int fileDescriptor)>;

    FileTransfer(const QUrl &address, std::chrono::milliseconds noDataTimeout);

    // Cancelling from another thread ends run() soon after.
    void cancel() { m_cancelled = true; }
    // Less than `bytesPerSecond` on average over `window` fails the transfer; none by default.
    void setLowestSpeed(qint64 bytesPerSecond, std::chrono::milliseconds window)
    {
        m_speedFloor = SpeedFloor(bytesPerSecond, window);
    }
    // How the free space of the file's file system is read; SpaceReserve::of by default.
    void setStorageProbe(StorageProbe probe) { m_storage = std::move(probe); }
    // Writes the body to `fileDescriptor`; returns when the transfer is over.
    [[nodiscard]] Outcome run(int fileDescriptor, const Progress &progress);

private:
    static size_t onHeader(char *data, size_t size, size_t count, void *transfer);
    static size_t onBody(char *data, size_t size, size_t count, void *transfer);
    bool checkHead(const char *data, size_t size);
    bool fitsAnnounced();
    bool keepsReserve(qint64 bytes);
    static int onProgress(void *transfer, long long total, long long received, long long, long long);

    QUrl m_address;
    int m_fileDescriptor = -1;
    std::chrono::milliseconds m_noDataTimeout;
    std::atomic_bool m_cancelled{false};

    QString m_statusLine;
    QString m_problem;
    SaveReason m_reason = SaveReason::NoConnection;
    QByteArray m_head; // the first bytes, until they tell whether this is a video
    bool m_isVideo = false;
    VideoSignature::Container m_container = VideoSignature::Container::None;
    bool m_timedOut = false;
    bool m_tooSlow = false;
    SpeedFloor m_speedFloor{0, {}};
    StorageProbe m_storage = &SpaceReserve::of;
    qint64 m_announced = -1;       // the length the answer announced; -1 when it did not
    qint64 m_spaceCheckedUpTo = 0; // bytes that may be written before the free space is read again
    qint64 m_received = 0;
    qint64 m_lastReceived = -1;
    std::chrono::steady_clock::time_point m_lastData;
    const Progress *m_progress = nullptr;
};
