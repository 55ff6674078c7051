#include "saving/store/LinkStore.h"

#include "config/AppConfig.h"
#include "platform/AppOwned.h"
#include "platform/Logging.h"
#include "saving/store/LinkStoreFile.h"
#include "saving/store/LinkStoreSql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The app cannot run without its store; the file is left exactly as it was found.
[[noreturn]] void stopWithLoadError(const QString &error)
{
    std::fprintf(stderr, "Core Data load failed: %s\n", qPrintable(error));
    std::fflush(nullptr);
    std::_Exit(1);
}

bool isNewer(const SubmittedLink &a, const SubmittedLink &b)
{
    if (!a.dateMs || !b.dateMs)
        return a.dateMs.has_value() && !b.dateMs.has_value();
    return *a.dateMs > *b.dateMs;
}

} // namespace

void LinkStore::StatementFinalizer::operator()(sqlite3_stmt *statement) const
{
    sqlite3_finalize(statement);
}

LinkStore &LinkStore::shared()
{
    return *appOwned<LinkStore>(
        [] { return new LinkStore(QDir(AppConfig::dataDir()).filePath(QStringLiteral("Model.sqlite"))); });
}

LinkStore::LinkStore(const QString &databasePath, int busyTimeoutMs)
{
    const QString error = open(databasePath, busyTimeoutMs);
    if (!error.isEmpty())
        stopWithLoadError(error);
    // The last chance while the application is still whole; the destructor tries once more.
    if (const QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, this, &LinkStore::writeBeforeTheEnd);
}

LinkStore::~LinkStore()
{
    writeBeforeTheEnd();
    close();
}

void LinkStore::writeBeforeTheEnd()
{
    if (writePendingChanges())
        return;
    // The link texts stay out of the log; the count and the reason are enough.
    qCCritical(lcStore, "%lld saved link(s) and %lld delete(s) could not be written to the link store (%s)",
               qlonglong(m_pendingInserts.size()), qlonglong(m_pendingDeletes.size()),
               qPrintable(m_lastWriteError));
}

QString LinkStore::open(const QString &databasePath, int busyTimeoutMs)
{
    const QString folder = QFileInfo(databasePath).absolutePath();
    (void)LinkStoreFile::createPrivateFolder(folder); // when it fails, opening says why
    const QString error = openConnection(databasePath, Access::ReadWrite, busyTimeoutMs);
    if (error.isEmpty() || !LinkStoreFile::isFolderReadOnly(folder))
        return error;
    // Read-only media: the write-ahead log cannot make its -shm file. Read the store with the log where both
    // companion files are there, else the file alone, as a store closed cleanly leaves it.
    if (openConnection(databasePath, Access::ReadOnly, busyTimeoutMs).isEmpty() ||
        openConnection(databasePath, Access::Immutable, busyTimeoutMs).isEmpty())
        return {};
    close();
    return error;
}

// One attempt to open the store file; returns the reason it failed, or empty text.
QString LinkStore::openConnection(const QString &databasePath, Access access, int busyTimeoutMs)
{
    close();
    const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                  : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    const QByteArray name = access == Access::Immutable ? LinkStoreFile::immutableUri(databasePath)
                                                        : QFile::encodeName(databasePath);
    const int opened = sqlite3_open_v2(name.constData(), &m_database, flags, nullptr);
    const auto failure = [&] {
        return QString::fromUtf8(m_database ? sqlite3_errmsg(m_database) : sqlite3_errstr(opened)) +
               QStringLiteral(" (") + QDir::toNativeSeparators(databasePath) + QLatin1Char(')');
    };
    if (opened != SQLITE_OK)
        return failure();
    // A new file is made private before the first statement, which makes the -wal and -shm files with the
    // store file's mode; a file found there only once it has been read as a store.
    if (access == Access::ReadWrite && QFileInfo(databasePath).size() == 0)
        LinkStoreFile::makeFilesPrivate(databasePath);
    sqlite3_busy_timeout(m_database, busyTimeoutMs);
    // The first statement reads the file header: a file that is no store fails here, before anything is
    // written.
    if (sqlite3_exec(m_database, LinkStoreSql::connectionSetup, nullptr, nullptr, nullptr) != SQLITE_OK)
        return failure();
    if (access == Access::ReadWrite)
        LinkStoreFile::makeFilesPrivate(databasePath);
    if (!sqlite3_db_readonly(m_database, "main")) {
        const QString moveError = LinkStoreFile::moveToLastingIds(m_database);
        if (!moveError.isEmpty()) // the first schema still works; the next start tries again
            qCWarning(lcStore, "The link store keeps its first schema for now (%s)", qPrintable(moveError));
    }
    if (sqlite3_exec(m_database, LinkStoreSql::schema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return failure();
    if (!prepare(m_begin, LinkStoreSql::begin) || !prepare(m_commit, LinkStoreSql::commit) ||
        !prepare(m_rollback, LinkStoreSql::rollback) || !prepare(m_insert, LinkStoreSql::insert) ||
        !prepare(m_delete, LinkStoreSql::remove) || !prepare(m_select, LinkStoreSql::selectNewestFirst) ||
        !prepare(m_selectPage, LinkStoreSql::selectNewestFirstPage))
        return failure();
    return {};
}

void LinkStore::close()
{
    m_begin.reset();
    m_commit.reset();
    m_rollback.reset();
    m_insert.reset();
    m_delete.reset();
    m_select.reset();
    m_selectPage.reset();
    sqlite3_close(m_database);
    m_database = nullptr;
}

bool LinkStore::prepare(Statement &statement, const char *sql)
{
    sqlite3_stmt *prepared = nullptr;
    const int result = sqlite3_prepare_v3(m_database, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    statement.reset(prepared);
    return result == SQLITE_OK;
}

bool LinkStore::run(const Statement &statement)
{
    const int result = sqlite3_step(statement.get());
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    return result == SQLITE_DONE || result == SQLITE_ROW;
}

void LinkStore::saveLink(const QString &link)
{
    m_pendingInserts.prepend(SubmittedLink{m_nextProvisionalId--, link, QDateTime::currentMSecsSinceEpoch()});
    (void)writePendingChanges();
    emit linksChanged();
}

void LinkStore::deleteLink(const SubmittedLink &link)
{
    const qint64 id = m_writtenIds.value(link.id, link.id);
    if (id < 0)
        m_pendingInserts.removeIf([id](const SubmittedLink &pending) { return pending.id == id; });
    else
        m_pendingDeletes.insert(id);
    (void)writePendingChanges();
    emit linksChanged();
}

bool LinkStore::hasPendingChanges() const
{
    return !m_pendingInserts.isEmpty() || !m_pendingDeletes.isEmpty();
}

qsizetype LinkStore::unwrittenLinkCount() const
{
    return m_pendingInserts.size();
}

QString LinkStore::lastWriteError() const
{
    return m_lastWriteError;
}

// Writes every change held in memory in one transaction; on failure they all stay held.
bool LinkStore::writePendingChanges()
{
    if (!hasPendingChanges())
        return true;
    if (!run(m_begin))
        return abandonTransaction();
    QList<qint64> rowIds(m_pendingInserts.size());
    for (qsizetype i = m_pendingInserts.size() - 1; i >= 0; --i) {
        const SubmittedLink &link = m_pendingInserts.at(i);
        if (link.originalUrl) {
            const QByteArray text = link.originalUrl->toUtf8();
            sqlite3_bind_text(m_insert.get(), 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        if (link.dateMs)
            sqlite3_bind_int64(m_insert.get(), 2, *link.dateMs);
        if (!run(m_insert))
            return abandonTransaction();
        rowIds[i] = sqlite3_last_insert_rowid(m_database);
    }
    for (const qint64 id : std::as_const(m_pendingDeletes)) {
        sqlite3_bind_int64(m_delete.get(), 1, id);
        if (!run(m_delete))
            return abandonTransaction();
    }
    if (!run(m_commit))
        return abandonTransaction();
    for (qsizetype i = 0; i < m_pendingInserts.size(); ++i)
        m_writtenIds.insert(m_pendingInserts.at(i).id, rowIds.at(i));
    m_pendingInserts.clear();
    m_pendingDeletes.clear();
    m_lastWriteError.clear();
    return true;
}

bool LinkStore::abandonTransaction()
{
    m_lastWriteError = QString::fromUtf8(sqlite3_errmsg(m_database));
    // The link texts stay out of the log; the count and the reason are enough.
    qCWarning(
        lcStore,
        "%lld saved link(s) and %lld delete(s) are not on disk yet; kept in memory for the next save (%s)",
        qlonglong(m_pendingInserts.size()), qlonglong(m_pendingDeletes.size()), qPrintable(m_lastWriteError));
    if (!sqlite3_get_autocommit(m_database))
        (void)run(m_rollback);
    return false;
}

QList<SubmittedLink> LinkStore::fetchLinks()
{
    const std::optional<QList<SubmittedLink>> stored = readLinks(m_select);
    if (!stored)
        return {};
    return m_pendingInserts.isEmpty() ? *stored : withPendingInserts(*stored);
}

QList<SubmittedLink> LinkStore::fetchLinks(qsizetype offset, qsizetype limit)
{
    if (hasPendingChanges()) // what is held in memory is merged into the whole list only
        return fetchLinks().mid(offset, limit);
    sqlite3_bind_int64(m_selectPage.get(), 1, limit);
    sqlite3_bind_int64(m_selectPage.get(), 2, offset);
    return readLinks(m_selectPage).value_or(QList<SubmittedLink>());
}

// The rows a select of id, originalUrl and date yields, without those deleted in memory; nothing when the
// rows cannot be read.
std::optional<QList<SubmittedLink>> LinkStore::readLinks(const Statement &statement)
{
    QList<SubmittedLink> links;
    sqlite3_stmt *select = statement.get();
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(select)) == SQLITE_ROW) {
        const qint64 id = sqlite3_column_int64(select, 0);
        if (!m_pendingDeletes.isEmpty() && m_pendingDeletes.contains(id))
            continue;
        SubmittedLink &link = links.emplaceBack();
        link.id = id;
        // A column's value carries its type and length, so each column is looked up once. Reading such an
        // unprotected value is safe here: the connection is used from one thread only.
        sqlite3_value *text = sqlite3_column_value(select, 1);
        if (sqlite3_value_type(text) != SQLITE_NULL)
            link.originalUrl = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(text)),
                                                 sqlite3_value_bytes(text));
        sqlite3_value *date = sqlite3_column_value(select, 2);
        if (sqlite3_value_type(date) != SQLITE_NULL)
            link.dateMs = sqlite3_value_int64(date);
    }
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    if (result != SQLITE_DONE) {
        qCWarning(lcStore, "Link store: the links could not be read (%s)", sqlite3_errmsg(m_database));
        return std::nullopt;
    }
    return links;
}

// The stored records with the ones still held in memory merged in; on equal dates the held ones are later.
QList<SubmittedLink> LinkStore::withPendingInserts(const QList<SubmittedLink> &stored) const
{
    QList<SubmittedLink> pending = m_pendingInserts;
    std::stable_sort(pending.begin(), pending.end(), isNewer);
    QList<SubmittedLink> merged;
    merged.reserve(pending.size() + stored.size());
    std::merge(pending.cbegin(), pending.cend(), stored.cbegin(), stored.cend(), std::back_inserter(merged),
               isNewer);
    return merged;
}
