#include "saving/VideoFetcher.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QUuid>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Memory held between the network and the file stays bounded whatever the size of the video.
constexpr qint64 readBufferSize = 4 * 1024 * 1024;
constexpr qint64 readChunkSize = 1024 * 1024;
constexpr qint64 progressStep = 1024 * 1024;
constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions groupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

// A folder under a shared parent (the temporary folder) must be ours, and nobody else may look inside.
QString privateFolder(const QString &path)
{
    QDir().mkdir(path, ownerOnly);
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return {};
#ifdef Q_OS_UNIX
    if (info.ownerId() != ::geteuid())
        return {};
#endif
    if ((info.permissions() & groupOrOthers) && !QFile::setPermissions(path, ownerOnly))
        return {};
    return info.absoluteFilePath();
}

QString userTag()
{
#ifdef Q_OS_UNIX
    return QString::number(::geteuid());
#else
    return QStringLiteral("user");
#endif
}

bool isEncoded(const QNetworkReply *reply)
{
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    return !encoding.isEmpty() && encoding != "identity";
}

} // namespace

VideoFetcher::VideoFetcher(QNetworkAccessManager *network, QObject *parent) : QObject(parent), m_network(network)
{
}

VideoFetcher::~VideoFetcher()
{
    abandon();
}

QString VideoFetcher::defaultDownloadsFolder()
{
    const QString shared = privateFolder(QDir(QDir::tempPath()).filePath(QStringLiteral("quillet-%1-downloads").arg(userTag())));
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
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        // Answers decide what is fetched; a file:, ftp: or data: address would read something that is not a download.
        QMetaObject::invokeMethod(this, [this] {
            fail(QStringLiteral("❌ Download error: only http and https addresses are fetched"));
        }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(address);
    // Restarted by every piece of data that arrives: a host that stops sending ends the fetch.
    request.setTransferTimeout(int(m_noDataTimeout.count()));
    m_reply = m_network->get(request);
    m_reply->setReadBufferSize(readBufferSize);
    m_reportedProgress = 0;
    connect(m_reply, &QNetworkReply::readyRead, this, &VideoFetcher::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &VideoFetcher::onFinished);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &VideoFetcher::reportProgress);
}

// Progress arrives for every piece of data; passing on one report per megabyte is plenty for a screen.
void VideoFetcher::reportProgress(qint64 received, qint64 total)
{
    if (received - m_reportedProgress < progressStep && received != total)
        return;
    m_reportedProgress = received;
    emit progress(received, total);
}

QString VideoFetcher::statusProblem() const
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return {};
    const int code = status.toInt();
    if (code >= 200 && code < 300)
        return {};
    const QString reason = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    return QStringLiteral("the server answered %1 %2").arg(code).arg(reason).trimmed();
}

bool VideoFetcher::openTarget()
{
    const QString folder = m_folder.isEmpty() ? defaultDownloadsFolder() : m_folder;
    if (folder.isEmpty()) {
        fail(QStringLiteral("❌ Failed to write video: no private downloads folder could be made"));
        return false;
    }
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".mp4");
    m_file.setFileName(QDir(folder).filePath(name));
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                     QFile::ReadOwner | QFile::WriteOwner)) {
        const QString error = m_file.errorString();
        m_file.setFileName(QString()); // not ours: never remove it
        fail(QStringLiteral("❌ Failed to write video: ") + error);
        return false;
    }
    return true;
}

void VideoFetcher::onReadyRead()
{
    if (!statusProblem().isEmpty()) {
        m_reply->readAll(); // an error page is never saved as a video; onFinished() reports the status
        return;
    }
    if (!m_file.isOpen() && !openTarget())
        return;
    // Small pieces are left to gather in the reply: fewer, larger writes (the rest is read when it finishes).
    if (m_reply->bytesAvailable() < readChunkSize && !m_reply->isFinished())
        return;
    // One buffer for the whole fetch: no allocation per chunk.
    if (m_buffer.isEmpty())
        m_buffer.resize(readChunkSize);
    for (;;) {
        const qint64 read = m_reply->read(m_buffer.data(), m_buffer.size());
        if (read <= 0)
            break;
        if (m_file.write(m_buffer.constData(), read) != read)
            return fail(QStringLiteral("❌ Failed to write video: ") + m_file.errorString());
        m_received += read;
    }
}

void VideoFetcher::onFinished()
{
    if (const QString problem = statusProblem(); !problem.isEmpty())
        return fail(QStringLiteral("❌ Download error: ") + problem);
    if (m_reply->error() == QNetworkReply::OperationCanceledError) // only the transfer timeout cancels it
        return fail(QStringLiteral("❌ Download error: no data received for %1 s")
                        .arg(QString::number(m_noDataTimeout.count() / 1000.0)));
    if (m_reply->error() != QNetworkReply::NoError)
        return fail(QStringLiteral("❌ Download error: ") + m_reply->errorString());
    if (m_reply->bytesAvailable() > 0) {
        onReadyRead();
        if (!m_reply)
            return;
    }
    if (m_received == 0)
        return fail(QStringLiteral("❌ Download error: Unknown"));
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && !isEncoded(m_reply) && m_received < announced.toLongLong()) {
        return fail(QStringLiteral("❌ Download error: the body ended after %1 of %2 bytes")
                        .arg(m_received).arg(announced.toLongLong()));
    }
    if (!m_file.flush())
        return fail(QStringLiteral("❌ Failed to write video: ") + m_file.errorString());
    m_file.close();
    const QUrl file = QUrl::fromLocalFile(m_file.fileName());
    m_file.setFileName(QString());
    abandon();
    emit downloaded(file);
}

void VideoFetcher::fail(const QString &line)
{
    qInfo().noquote() << line;
    abandon();
    emit failed();
}

void VideoFetcher::abandon()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    if (!m_file.fileName().isEmpty()) {
        m_file.close();
        m_file.remove(); // a partial file is never left behind
        m_file.setFileName(QString());
    }
    m_received = 0;
    m_buffer.clear();
}
