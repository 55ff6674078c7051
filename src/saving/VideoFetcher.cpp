#include "saving/VideoFetcher.h"

#include "saving/FileTransfer.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 progressStep = 1024 * 1024; // one report per megabyte is plenty for a screen
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions groupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// A folder under a shared parent (the temporary folder) must be ours, and nobody else may look inside.
QString privateFolder(const QString &path)
{
    QDir().mkdir(path, ownerOnly);
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::geteuid())
        return {};
    if ((info.permissions() & groupOrOthers) && !QFile::setPermissions(path, ownerOnly))
        return {};
    return info.absoluteFilePath();
}

// Fetches into a new file readable by the user alone; a file that is not complete is removed.
// Runs on the fetch's own thread and tells the fetcher what happened through its event loop.
void fetchInto(VideoFetcher *fetcher, int generation, const std::shared_ptr<FileTransfer> &transfer,
               const QString &path)
{
    const QByteArray nativePath = QFile::encodeName(path);
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        const QString error = QString::fromLocal8Bit(std::strerror(errno));
        QMetaObject::invokeMethod(fetcher, [=] { fetcher->transferEnded(generation, {}, {0, error, true}); });
        return;
    }
    qint64 reported = 0;
    FileTransfer::Outcome outcome = transfer->run(fd, [&](qint64 received, qint64 total) {
        if (received - reported < progressStep && received != total)
            return;
        reported = received;
        QMetaObject::invokeMethod(fetcher, [=] { fetcher->transferProgressed(generation, received, total); });
    });
    if (::close(fd) != 0 && outcome.problem.isEmpty())
        outcome = {outcome.received, QString::fromLocal8Bit(std::strerror(errno)), true};
    if (!outcome.problem.isEmpty())
        ::unlink(nativePath.constData());
    const QUrl file = outcome.problem.isEmpty() ? QUrl::fromLocalFile(path) : QUrl();
    QMetaObject::invokeMethod(fetcher, [=] { fetcher->transferEnded(generation, file, outcome); });
}

} // namespace

VideoFetcher::VideoFetcher(QObject *parent) : QObject(parent) {}

VideoFetcher::~VideoFetcher()
{
    abandon();
    // The fetch's thread reports to this object: it must be over before the object goes.
    for (QThread *thread : std::as_const(m_threads))
        thread->wait();
}

QString VideoFetcher::defaultDownloadsFolder()
{
    const QString shared = privateFolder(
        QDir(QDir::tempPath()).filePath(QStringLiteral("quillet-%1-downloads").arg(::geteuid())));
    if (!shared.isEmpty())
        return shared;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    return privateFolder(QDir(cache).filePath(QStringLiteral("downloads")));
}

void VideoFetcher::downloadVideo(const QUrl &address)
{
    abandon();
    const int generation = m_generation;
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        // Answers decide what is fetched; a file:, ftp: or data: address would read something that is not a
        // download.
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                transferEnded(generation, {},
                              {0, QStringLiteral("only http and https addresses are fetched"), false});
            },
            Qt::QueuedConnection);
        return;
    }
    const QString folder = m_folder.isEmpty() ? defaultDownloadsFolder() : m_folder;
    if (folder.isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                transferEnded(generation, {},
                              {0, QStringLiteral("no private downloads folder could be made"), true});
            },
            Qt::QueuedConnection);
        return;
    }
    const QString path = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
                                               QStringLiteral(".mp4"));
    m_transfer = std::make_shared<FileTransfer>(address, m_noDataTimeout);
    QThread *thread = QThread::create(fetchInto, this, generation, m_transfer, path);
    m_threads.insert(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        m_threads.remove(thread);
        thread->deleteLater();
    });
    thread->start();
}

void VideoFetcher::transferProgressed(int generation, qint64 received, qint64 total)
{
    if (generation == m_generation)
        emit progress(received, total);
}

void VideoFetcher::transferEnded(int generation, const QUrl &file, const FileTransfer::Outcome &outcome)
{
    if (generation != m_generation)
        return; // abandoned: its thread has already removed what it wrote
    m_transfer.reset();
    if (outcome.problem.isEmpty()) {
        emit downloaded(file);
        return;
    }
    qInfo().noquote() << (outcome.writeFailed ? QStringLiteral("❌ Failed to write video: ")
                                              : QStringLiteral("❌ Download error: ")) +
                             outcome.problem;
    emit failed();
}

void VideoFetcher::abandon()
{
    if (m_transfer)
        m_transfer->cancel();
    m_transfer.reset();
    ++m_generation;
}
