#include "saving/download/VideoFetcher.h"

#include "config/AppConfig.h"
#include "platform/LockedFile.h"
#include "platform/LogText.h"
#include "platform/Logging.h"
#include "platform/PrivateFolder.h"
#include "platform/WebAddress.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 progressStep = 1024 * 1024; // one report per megabyte is plenty for a screen
constexpr qint64 progressPause = 500;        // ms

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A new download in `folder`, readable by the user alone and locked; -1 with errno set when it cannot be
// made.
int createLocked(const QString &folder, QString &path)
{
    const int dir = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return -1;
    int fd = -1;
    do {
        const QString name =
            QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".mp4");
        path = QDir(folder).filePath(name);
        fd = LockedFile::create(dir, QFile::encodeName(name));
    } while (fd < 0 && errno == EEXIST);
    const int error = errno;
    ::close(dir);
    errno = error;
    return fd;
}

// Fetches into a new file readable by the user alone and locked while it is in use; a file that is not
// complete is removed. Runs on the fetch's own thread and tells the fetcher what happened through its event
// loop; a complete file is handed over with its lock still held.
void fetchInto(VideoFetcher *fetcher, int generation, const std::shared_ptr<FileTransfer> &transfer,
               const QString &folder)
{
    QString path;
    const int fd = createLocked(folder, path);
    if (fd < 0) {
        const int error = errno;
        const FileTransfer::Outcome outcome{0, errnoText(error), writeFailureReason(error)};
        QMetaObject::invokeMethod(fetcher, [=] { fetcher->transferEnded(generation, {}, -1, outcome); });
        return;
    }
    const QByteArray nativePath = QFile::encodeName(path);
    qint64 reported = 0;
    QElapsedTimer sinceReport;
    sinceReport.start();
    const FileTransfer::Outcome outcome = transfer->run(fd, [&](qint64 received, qint64 total) {
        // Every megabyte, and now and then while little arrives, so a stalled download shows its rate fall.
        if (received - reported < progressStep && received != total && sinceReport.elapsed() < progressPause)
            return;
        reported = received;
        sinceReport.restart();
        QMetaObject::invokeMethod(fetcher, [=] { fetcher->transferProgressed(generation, received, total); });
    });
    if (!outcome.problem.isEmpty()) {
        ::unlink(nativePath.constData());
        ::close(fd);
        QMetaObject::invokeMethod(fetcher, [=] { fetcher->transferEnded(generation, {}, -1, outcome); });
        return;
    }
    QMetaObject::invokeMethod(fetcher, [=] { fetcher->transferEnded(generation, path, fd, outcome); });
}

} // namespace

VideoFetcher::VideoFetcher(QObject *parent) : QObject(parent) {}

VideoFetcher::~VideoFetcher()
{
    abandon();
    // The fetch's thread reports to this object: it must be over before the object goes.
    for (QThread *thread : std::as_const(m_threads))
        thread->wait();
    releaseFile();
}

QString VideoFetcher::defaultDownloadsFolder()
{
    const QString temp = qEnvironmentVariable("TMPDIR");
    if (QDir::isAbsolutePath(temp)) {
        const QString shared =
            privateFolder(QDir(temp).filePath(QStringLiteral("quillet-%1-downloads").arg(::geteuid())));
        if (!shared.isEmpty())
            return shared;
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!QDir::isAbsolutePath(cache) || !QDir().mkpath(cache))
        return {};
    return privateFolder(QDir(cache).filePath(QStringLiteral("downloads")));
}

QString VideoFetcher::downloadsFolder() const
{
    return m_folder.isEmpty() ? defaultDownloadsFolder() : m_folder;
}

void VideoFetcher::removeStaleDownloads(const QString &folder)
{
    static const QRegularExpression downloadName(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.mp4$"));
    if (folder.isEmpty())
        return;
    const int dir = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    QDirIterator files(folder, QDir::Files | QDir::Hidden);
    while (files.hasNext()) {
        const QString name = QFileInfo(files.next()).fileName();
        if (downloadName.match(name).hasMatch()) // a running fetch holds its file locked
            LockedFile::removeIfUnused(dir, QFile::encodeName(name).constData());
    }
    ::close(dir);
}

void VideoFetcher::endSoon(SaveReason reason, const QString &problem)
{
    const int generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [=] {
            transferEnded(generation, {}, -1, {0, problem, reason});
        },
        Qt::QueuedConnection);
}

void VideoFetcher::downloadVideo(const QUrl &address)
{
    abandon();
    releaseFile();
    if (!isWebAddress(address)) {
        // Answers decide what is fetched; a file:, ftp: or data: address would read something that is not a
        // download.
        return endSoon(SaveReason::ServiceGaveNoVideo,
                       QStringLiteral("only http and https addresses are fetched"));
    }
    const QString folder = downloadsFolder();
    if (folder.isEmpty())
        return endSoon(SaveReason::NotWritten, QStringLiteral("no private downloads folder could be made"));
    m_transfer = std::make_shared<FileTransfer>(address, m_noDataTimeout);
    m_transfer->setLowestSpeed(AppConfig::lowestSpeed(), AppConfig::lowestSpeedTime());
    QThread *thread = QThread::create(fetchInto, this, m_generation, m_transfer, folder);
    m_threads.insert(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        m_threads.remove(thread);
        thread->deleteLater();
    });
    thread->start();
}

void VideoFetcher::cancel()
{
    abandon();
}

void VideoFetcher::releaseFile()
{
    if (!m_file.isEmpty())
        QFile::remove(m_file);
    if (m_fileLock >= 0)
        ::close(m_fileLock);
    m_file.clear();
    m_fileLock = -1;
}

void VideoFetcher::transferProgressed(int generation, qint64 received, qint64 total)
{
    if (generation == m_generation)
        emit progress(received, total);
}

void VideoFetcher::transferEnded(int generation, const QString &file, int lockFd,
                                 const FileTransfer::Outcome &outcome)
{
    if (generation != m_generation) {
        // Abandoned after it was complete: nobody wants the file any more.
        if (lockFd >= 0) {
            QFile::remove(file);
            ::close(lockFd);
        }
        return;
    }
    m_transfer.reset();
    if (outcome.problem.isEmpty()) {
        m_file = file;
        m_fileLock = lockFd;
        emit downloaded(QUrl::fromLocalFile(file), outcome.container);
        return;
    }
    const bool written = outcome.reason == SaveReason::NoSpace || outcome.reason == SaveReason::NotWritten;
    const QString detail = quotedForLog(outcome.problem);
    qCInfo(lcSaving).noquote() << (written ? QStringLiteral("❌ Failed to write video: ")
                                           : QStringLiteral("❌ Download error: ")) +
                                      detail;
    emit failed(SaveFailure{outcome.reason, detail});
}

void VideoFetcher::abandon()
{
    if (m_transfer)
        m_transfer->cancel();
    m_transfer.reset();
    ++m_generation;
}
