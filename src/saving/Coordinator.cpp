#include "saving/Coordinator.h"

#include "platform/LogText.h"
#include "platform/Logging.h"
#include "saving/SuggestedName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 copyChunkSize = 1024 * 1024;

// The permissions a newly created file gets (0666 less the umask); downloads are private until saved.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

SaveFailure failureFrom(int error, const QString &what)
{
    return {writeFailureReason(error),
            quotedForLog(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error))};
}

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

Coordinator::~Coordinator()
{
    if (m_awaitsOutcome && !m_outcomeLogged)
        wasCancelled();
}

bool Coordinator::didPickDocuments(const QUrl &file, const QList<QUrl> &destinations)
{
    if (destinations.isEmpty()) {
        qCInfo(lcSaving).noquote() << QStringLiteral("✅ Saved to: Unknown");
        m_outcomeLogged = true;
        return true;
    }
    return saveFile(file, destinations.first(), Transfer::Copy);
}

bool Coordinator::saveFile(const QUrl &file, const QUrl &destination, Transfer transfer)
{
    const std::optional<SaveFailure> failure = transfer == Transfer::Copy
                                                   ? saveCopy(file.toLocalFile(), destination.toLocalFile())
                                                   : moveFile(file.toLocalFile(), destination.toLocalFile());
    if (failure) {
        qCInfo(lcSaving).noquote() << QStringLiteral("❌ Failed to save video: ") + failure->detail;
        setFailureReason(failure->reasonText());
        return false;
    }
    setFailureReason({});
    m_outcomeLogged = true;
    qCInfo(lcSaving).noquote() << QStringLiteral("✅ Saved to: ") + quotedForLog(destination.toString());
    return true;
}

void Coordinator::wasCancelled()
{
    if (m_outcomeLogged)
        return;
    m_outcomeLogged = true;
    qCInfo(lcSaving).noquote() << QStringLiteral("❌ Save cancelled");
}

QUrl Coordinator::startFolder() const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(folder);
}

QUrl Coordinator::destination(const QUrl &folder, const QString &name) const
{
    return QUrl::fromLocalFile(QDir(folder.toLocalFile()).filePath(name));
}

QString Coordinator::freeName(const QUrl &folder, const QString &name) const
{
    return SuggestedName::freeIn(folder.toLocalFile(), name);
}

QUrl Coordinator::parentFolder(const QUrl &folder) const
{
    QDir dir(folder.toLocalFile());
    dir.cdUp();
    return QUrl::fromLocalFile(dir.absolutePath());
}

QString Coordinator::fileName(const QUrl &file) const
{
    return QFileInfo(file.toLocalFile()).fileName();
}

QString Coordinator::displayPath(const QUrl &folder) const
{
    return QDir::toNativeSeparators(folder.toLocalFile());
}

bool Coordinator::exists(const QUrl &destination) const
{
    return destination.isLocalFile() && QFileInfo::exists(destination.toLocalFile());
}

void Coordinator::setFailureReason(const QString &reason)
{
    if (m_failureReason == reason)
        return;
    m_failureReason = reason;
    emit failureReasonChanged();
}

std::optional<SaveFailure> Coordinator::saveCopy(const QString &from, const QString &to)
{
    if (to.isEmpty() || QFileInfo(to).fileName().isEmpty())
        return SaveFailure{SaveReason::NotWritten, QStringLiteral("no destination file")};
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return SaveFailure{SaveReason::NotWritten, quotedForLog(source.errorString())};
    // Hidden and short, whatever the final name: it never shows as a video, and never exceeds a name's
    // length.
    QTemporaryFile target(QFileInfo(to).absoluteDir().filePath(QStringLiteral(".quillet-XXXXXX.part")));
    if (!target.open())
        return SaveFailure{SaveReason::NotWritten,
                           quotedForLog(to) + QStringLiteral(": ") + quotedForLog(target.errorString())};
    const int fd = target.handle();
    QByteArray chunk(copyChunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(chunk.data(), chunk.size());
        if (read < 0)
            return SaveFailure{SaveReason::NotWritten, quotedForLog(source.errorString())};
        if (read == 0)
            break;
        if (!writeAll(fd, chunk.constData(), read))
            return failureFrom(errno, to);
    }
    if (::fchmod(fd, newFileMode()) != 0 || ::fsync(fd) != 0)
        return failureFrom(errno, to);
    if (::rename(QFile::encodeName(target.fileName()).constData(), QFile::encodeName(to).constData()) != 0)
        return failureFrom(errno, to);
    target.setAutoRemove(false);
    return std::nullopt;
}

std::optional<SaveFailure> Coordinator::moveFile(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to))
        return SaveFailure{SaveReason::NotWritten, quotedForLog(to) + QStringLiteral(" exists already")};
    const QByteArray target = QFile::encodeName(to);
    if (::rename(QFile::encodeName(from).constData(), target.constData()) == 0) {
        ::chmod(target.constData(), newFileMode());
        return std::nullopt;
    }
    if (errno != EXDEV)
        return failureFrom(errno, to);
    if (std::optional<SaveFailure> failure = saveCopy(from, to))
        return failure;
    QFile::remove(from);
    return std::nullopt;
}
