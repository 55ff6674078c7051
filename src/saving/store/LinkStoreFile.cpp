#include "saving/store/LinkStoreFile.h"

#include "saving/store/LinkStoreSql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

bool exec(sqlite3 *database, const char *sql)
{
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool hasReusableIds(sqlite3 *database)
{
    sqlite3_stmt *query = nullptr;
    sqlite3_prepare_v2(database, LinkStoreSql::hasReusableIds, -1, &query, nullptr);
    const bool found = query && sqlite3_step(query) == SQLITE_ROW;
    sqlite3_finalize(query);
    return found;
}

} // namespace

namespace LinkStoreFile {

bool createPrivateFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.exists())
        return info.isDir();
    if (!createPrivateFolder(info.absolutePath()))
        return false;
    // Another process may have made it in the meantime; then it is that process's folder, as it made it.
    if (!QDir().mkdir(info.absoluteFilePath()))
        return QFileInfo(folder).isDir();
    return QFile::setPermissions(info.absoluteFilePath(),
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void makeFilesPrivate(const QString &databasePath)
{
    for (const QString &path :
         {databasePath, databasePath + QStringLiteral("-wal"), databasePath + QStringLiteral("-shm")}) {
        if (QFileInfo::exists(path))
            (void)QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
}

bool isFolderReadOnly(const QString &folder)
{
#ifdef Q_OS_UNIX
    // access() answers for the mount too (EROFS), where the mode bits say nothing to root.
    return ::access(QFile::encodeName(folder).constData(), W_OK) != 0;
#else
    return !QFileInfo(folder).isWritable();
#endif
}

QByteArray immutableUri(const QString &databasePath)
{
    return QUrl::fromLocalFile(QFileInfo(databasePath).absoluteFilePath()).toEncoded() +
           QByteArrayLiteral("?immutable=1");
}

QString moveToLastingIds(sqlite3 *database)
{
    if (!hasReusableIds(database))
        return {};
    if (!exec(database, LinkStoreSql::begin))
        return QString::fromUtf8(sqlite3_errmsg(database));
    // Another process may have moved the table while this one waited for the lock.
    if ((!hasReusableIds(database) || exec(database, LinkStoreSql::moveToLastingIds)) &&
        exec(database, LinkStoreSql::commit))
        return {};
    const QString error = QString::fromUtf8(sqlite3_errmsg(database));
    exec(database, LinkStoreSql::rollback);
    return error;
}

} // namespace LinkStoreFile
