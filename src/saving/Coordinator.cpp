#include "saving/Coordinator.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

constexpr qint64 copyChunkSize = 1024 * 1024;

// The permissions a newly created file gets (0666 less the umask); downloads are private until saved.
QFile::Permissions newFilePermissions()
{
#ifdef Q_OS_UNIX
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFile::Permissions permissions;
    if (mode & S_IRUSR)
        permissions |= QFile::ReadOwner | QFile::ReadUser;
    if (mode & S_IWUSR)
        permissions |= QFile::WriteOwner | QFile::WriteUser;
    if (mode & S_IRGRP)
        permissions |= QFile::ReadGroup;
    if (mode & S_IWGRP)
        permissions |= QFile::WriteGroup;
    if (mode & S_IROTH)
        permissions |= QFile::ReadOther;
    if (mode & S_IWOTH)
        permissions |= QFile::WriteOther;
    return permissions;
#else
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
#endif
}

} // namespace

bool Coordinator::didPickDocuments(const QUrl &file, const QList<QUrl> &destinations)
{
    if (destinations.isEmpty()) {
        qInfo().noquote() << QStringLiteral("✅ Saved to: Unknown");
        return true;
    }
    return saveFile(file, destinations.first(), Transfer::Copy);
}

bool Coordinator::saveFile(const QUrl &file, const QUrl &destination, Transfer transfer)
{
    QString error;
    const bool saved = transfer == Transfer::Copy
                           ? saveCopy(file.toLocalFile(), destination.toLocalFile(), &error)
                           : moveFile(file.toLocalFile(), destination.toLocalFile(), &error);
    if (!saved) {
        qInfo().noquote() << QStringLiteral("❌ Failed to save video: ") + error;
        return false;
    }
    qInfo().noquote() << QStringLiteral("✅ Saved to: ") +
                             destination.adjusted(QUrl::NormalizePathSegments).toString();
    return true;
}

QUrl Coordinator::suggestedDestination(const QUrl &file) const
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(QFileInfo(file.toLocalFile()).fileName()));
}

void Coordinator::wasCancelled()
{
    qInfo().noquote() << QStringLiteral("❌ Save cancelled");
}

bool Coordinator::saveCopy(const QString &from, const QString &to, QString *error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        *error = source.errorString();
        return false;
    }
    if (to.isEmpty()) {
        *error = QStringLiteral("no destination file");
        return false;
    }
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) {
        *error = target.errorString();
        return false;
    }
    QByteArray chunk(copyChunkSize, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(chunk.data(), chunk.size());
        if (read < 0) {
            *error = source.errorString();
            return false;
        }
        if (read == 0)
            break;
        if (target.write(chunk.constData(), read) != read) {
            *error = target.errorString();
            return false;
        }
    }
    if (!target.commit()) {
        *error = target.errorString();
        return false;
    }
    return true;
}

bool Coordinator::moveFile(const QString &from, const QString &to, QString *error)
{
    QFile source(from);
    if (QFileInfo::exists(to)) {
        *error = QStringLiteral("%1 exists already").arg(to);
        return false;
    }
    if (!source.rename(to)) {
        *error = source.errorString();
        return false;
    }
    QFile::setPermissions(to, newFilePermissions());
    return true;
}

bool Coordinator::exists(const QUrl &destination) const
{
    return destination.isLocalFile() && QFileInfo::exists(destination.toLocalFile());
}
