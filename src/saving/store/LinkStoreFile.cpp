#include "saving/store/LinkStoreFile.h"

#include "platform/Logging.h"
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

// The first column of the first row of `sql`, or 0.
qint64 number(sqlite3 *database, const char *sql)
{
    sqlite3_stmt *query = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &query, nullptr);
    const qint64 value = query && sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int64(query, 0) : 0;
    sqlite3_finalize(query);
    return value;
}

bool hasReusableIds(sqlite3 *database)
{
    return number(database, LinkStoreSql::hasReusableIds) == 1;
}

// Moves a table of the first schema to AUTOINCREMENT ids in one transaction, every row with its id and date.
// Returns empty text when there was nothing to move or the move is done, else the reason it failed.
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

// Writes the schema's version into a store of an earlier build; one of that version is left alone.
bool markVersion(sqlite3 *database)
{
    return number(database, LinkStoreSql::readVersion) >= LinkStoreSql::version ||
           exec(database, LinkStoreSql::writeVersion);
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

QString moveAside(const QString &databasePath, const QString &aside)
{
    if (!QFileInfo::exists(databasePath))
        return {};
    QString target = aside;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = aside + QLatin1Char('-') + QString::number(n);
    QFile file(databasePath);
    if (!file.rename(target))
        return file.errorString() + QStringLiteral(" (") + QDir::toNativeSeparators(databasePath) +
               QLatin1Char(')');
    for (const QLatin1String companion : {QLatin1String("-wal"), QLatin1String("-shm")}) {
        if (QFileInfo::exists(databasePath + companion))
            (void)QFile::rename(databasePath + companion, target + companion);
    }
    return {};
}

bool setUp(sqlite3 *database, const QString &databasePath)
{
    // A new file is made private before the first statement, which makes the -wal and -shm files with the
    // store file's mode; a file found there only once it has been read as a store.
    if (QFileInfo(databasePath).size() == 0)
        makeFilesPrivate(databasePath);
    if (!exec(database, LinkStoreSql::connectionSetup))
        return false;
    makeFilesPrivate(databasePath);
    if (sqlite3_db_readonly(database, "main") == 1)
        return true;
    const QString moveError = moveToLastingIds(database);
    if (!moveError.isEmpty()) // the first schema still works; the next start tries again
        qCWarning(lcStore, "The link store keeps its first schema for now (%s)", qPrintable(moveError));
    return exec(database, LinkStoreSql::schema) && markVersion(database);
}

} // namespace LinkStoreFile
