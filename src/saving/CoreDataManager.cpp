/*
 * Keeps the submitted links in an SQLite file through six statements prepared when the store
 * opens; a failed open stops the process. Saves and deletes are first held in memory (inserts
 * under provisional ids, deletes by row id), and writePendingChanges writes all of them in one
 * transaction, keeping them held when it fails. m_writtenIds maps each written provisional id to
 * the row id it got, so a link read before its write can still be deleted. fetchLinks reads the
 * rows newest first, hides held deletes and merges held inserts in by date.
 */
#include "saving/CoreDataManager.h"

#include "config/AppConfig.h"
#include "saving/LinkStoreSql.h"

#include <QDir>
#include <QFile>
#include <QtDebug>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The app cannot run without its store; the file is left exactly as it was found.
[[noreturn]] void stopWithLoadError(const QString &error)
{
    std::fprintf(stderr, "Core Data load failed: %s\n", qPrintable(error));
    // _Exit flushes nothing and skips exit handlers and static destructors, so the message is
    // flushed here first.
    std::fflush(nullptr);
    std::_Exit(1);
}

bool isNewer(const SubmittedLink &a, const SubmittedLink &b)
{
    // A dated link is newer than an undated one, and two undated links are equal: a dated a with
    // an undated b gives true, the reverse gives false.
    if (!a.date || !b.date)
        return a.date.has_value() && !b.date.has_value();
    return *a.date > *b.date;
}

} // namespace

void CoreDataManager::StatementFinalizer::operator()(sqlite3_stmt *statement) const
{
    sqlite3_finalize(statement);
}

CoreDataManager &CoreDataManager::shared()
{
    // Opened on first use in the app's data folder, and closed when static objects are destroyed.
    static CoreDataManager instance(QDir(AppConfig::dataDir()).filePath(QStringLiteral("Model.sqlite")));
    return instance;
}

CoreDataManager::CoreDataManager(const QString &databasePath, int busyTimeoutMs)
{
    const QString error = open(databasePath, busyTimeoutMs);
    if (!error.isEmpty())
        stopWithLoadError(error);
}

CoreDataManager::~CoreDataManager()
{
    // Every statement is finalized before the connection closes, since sqlite3_close refuses while
    // prepared statements remain.
    m_begin.reset();
    m_commit.reset();
    m_rollback.reset();
    m_insert.reset();
    m_delete.reset();
    m_select.reset();
    sqlite3_close(m_database);
}

QString CoreDataManager::open(const QString &databasePath, int busyTimeoutMs)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int opened =
        sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &m_database, flags, nullptr);
    // When a handle was allocated, its own message is the most specific; without one, the open
    // result code is described.
    const auto failure = [&] {
        return QString::fromUtf8(m_database ? sqlite3_errmsg(m_database) : sqlite3_errstr(opened)) +
               QStringLiteral(" (") + QDir::toNativeSeparators(databasePath) + QLatin1Char(')');
    };
    if (opened != SQLITE_OK)
        return failure();
    // Waits up to busyTimeoutMs on a locked database before a statement reports busy.
    sqlite3_busy_timeout(m_database, busyTimeoutMs);
    // The first statement reads the file header: a file that is no store fails here, before anything is
    // written.
    if (sqlite3_exec(m_database, LinkStoreSql::connectionSetup, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(m_database, LinkStoreSql::schema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return failure();
    if (!prepare(m_begin, LinkStoreSql::begin) || !prepare(m_commit, LinkStoreSql::commit) ||
        !prepare(m_rollback, LinkStoreSql::rollback) || !prepare(m_insert, LinkStoreSql::insert) ||
        !prepare(m_delete, LinkStoreSql::remove) || !prepare(m_select, LinkStoreSql::selectNewestFirst))
        return failure();
    return {};
}

bool CoreDataManager::prepare(Statement &statement, const char *sql)
{
    sqlite3_stmt *prepared = nullptr;
    // Persistent preparation tells SQLite the statement is reused for the store's whole life.
    const int result = sqlite3_prepare_v3(m_database, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    // The handle is stored even on failure, so the deleter finalizes whatever was made.
    statement.reset(prepared);
    return result == SQLITE_OK;
}

bool CoreDataManager::run(const Statement &statement)
{
    const int result = sqlite3_step(statement.get());
    // Reset and cleared after every step, so the next use starts fresh and any parameter left
    // unbound reads as NULL.
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    // A step that yields a row also counts as success.
    return result == SQLITE_DONE || result == SQLITE_ROW;
}

void CoreDataManager::saveLink(const QString &link)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch(), Qt::UTC);
    // Held inserts are kept newest first, and each one takes the current provisional id before the
    // counter goes down.
    m_pendingInserts.prepend(SubmittedLink{m_nextProvisionalId--, link, now});
    writePendingChanges();
    emit linksChanged();
}

void CoreDataManager::deleteLink(const SubmittedLink &link)
{
    // A provisional id that has been written maps to its row id; any other id passes through
    // unchanged.
    const qint64 id = m_writtenIds.value(link.id, link.id);
    // A negative id was never written, so dropping it from the held inserts is the whole delete.
    if (id < 0)
        m_pendingInserts.removeIf([id](const SubmittedLink &pending) { return pending.id == id; });
    else
        m_pendingDeletes.insert(id);
    writePendingChanges();
    emit linksChanged();
}

bool CoreDataManager::hasPendingChanges() const
{
    return !m_pendingInserts.isEmpty() || !m_pendingDeletes.isEmpty();
}

// Writes every change held in memory in one transaction; on failure they all stay held.
bool CoreDataManager::writePendingChanges()
{
    if (!hasPendingChanges())
        return true;
    if (!run(m_begin))
        return abandonTransaction();
    QList<qint64> rowIds(m_pendingInserts.size());
    // Inserts run from the end of the newest-first list, so rows are written in the order they
    // were submitted.
    for (qsizetype i = m_pendingInserts.size() - 1; i >= 0; --i) {
        const SubmittedLink &link = m_pendingInserts.at(i);
        // A missing field stays unbound and is stored as NULL, because run clears the bindings
        // after each step.
        if (link.originalUrl) {
            const QByteArray text = link.originalUrl->toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, since the byte array ends with this
            // block.
            sqlite3_bind_text(m_insert.get(), 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        if (link.date)
            sqlite3_bind_int64(m_insert.get(), 2, link.date->toMSecsSinceEpoch());
        if (!run(m_insert))
            return abandonTransaction();
        // Row ids are kept by position and go into m_writtenIds only after the commit, so a
        // rolled-back write leaves no mapping behind.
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
    return true;
}

bool CoreDataManager::abandonTransaction()
{
    // The link texts stay out of the log; the reason is enough.
    qWarning("Link store: a change could not be saved yet and is kept in memory (%s)",
             sqlite3_errmsg(m_database));
    // Rolls back only when a transaction is open; when BEGIN itself failed, none is.
    if (!sqlite3_get_autocommit(m_database))
        (void)run(m_rollback);
    return false;
}

QList<SubmittedLink> CoreDataManager::fetchLinks()
{
    QList<SubmittedLink> links;
    sqlite3_stmt *select = m_select.get();
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(select)) == SQLITE_ROW) {
        SubmittedLink link{sqlite3_column_int64(select, 0), std::nullopt, std::nullopt};
        // Held deletes hide their rows before they are written.
        if (!m_pendingDeletes.isEmpty() && m_pendingDeletes.contains(link.id))
            continue;
        if (sqlite3_column_type(select, 1) != SQLITE_NULL) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(select, 1));
            link.originalUrl = QString::fromUtf8(text, sqlite3_column_bytes(select, 1));
        }
        if (sqlite3_column_type(select, 2) != SQLITE_NULL)
            link.date = QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(select, 2), Qt::UTC);
        links.append(std::move(link));
    }
    // Reset so the next fetch starts again from the first row.
    sqlite3_reset(select);
    if (result != SQLITE_DONE) {
        qWarning("Link store: the links could not be read (%s)", sqlite3_errmsg(m_database));
        // A failed read gives no links at all rather than a partial list.
        return {};
    }
    return m_pendingInserts.isEmpty() ? links : withPendingInserts(links);
}

// The stored records with the ones still held in memory merged in; on equal dates the held ones are later.
QList<SubmittedLink> CoreDataManager::withPendingInserts(const QList<SubmittedLink> &stored) const
{
    QList<SubmittedLink> pending = m_pendingInserts;
    // The stable sort keeps the held order for equal or missing dates.
    std::stable_sort(pending.begin(), pending.end(), isNewer);
    QList<SubmittedLink> merged;
    merged.reserve(pending.size() + stored.size());
    // std::merge takes from the first range on ties, so held links come before stored links with
    // the same date.
    std::merge(pending.cbegin(), pending.cend(), stored.cbegin(), stored.cend(), std::back_inserter(merged),
               isNewer);
    return merged;
}
