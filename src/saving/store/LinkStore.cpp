#include "saving/store/LinkStore.h"

#include "config/AppConfig.h"
#include "platform/AppOwned.h"
#include "platform/Logging.h"
#include "saving/store/LinkStoreFile.h"
#include "saving/store/LinkStoreInspection.h"
#include "saving/store/LinkStoreSql.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>

namespace {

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
    : m_path(databasePath), m_busyTimeoutMs(busyTimeoutMs)
{
    m_openError = open();
    if (!m_openError.isEmpty())
        qCCritical(lcStore, "Core Data load failed: %s (%s)", qPrintable(m_openError),
                   qPrintable(QDir::toNativeSeparators(m_path)));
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

// Looks at the file before anything is changed in it; returns why it cannot be a store, or empty text.
QString LinkStore::open()
{
    using LinkStoreInspection::Kind;
    m_writeRefusal.clear();
    const QString folder = QFileInfo(m_path).absolutePath();
    (void)LinkStoreFile::createPrivateFolder(folder); // when it fails, opening says why
    const LinkStoreInspection::Finding found = LinkStoreInspection::inspect(m_path, m_busyTimeoutMs);
    switch (found.kind) {
    case Kind::Unusable:
        return found.reason;
    case Kind::ReadOnly:
        m_writeRefusal = found.reason;
        return openReadOnly(found.reason);
    case Kind::Newer:
        return openConnection(Access::ReadWrite, Setup::None);
    case Kind::New:
    case Kind::Current:
        break;
    }
    const QString error = openConnection(Access::ReadWrite, Setup::Full);
    if (error.isEmpty() || !LinkStoreFile::isFolderReadOnly(folder))
        return error;
    return openReadOnly(error);
}

// Read-only media, or a store this build may only read: the write-ahead log cannot make its -shm file
// there. Read the store with the log where both companion files are there, else the file alone, as a store
// closed cleanly leaves it.
QString LinkStore::openReadOnly(const QString &error)
{
    if (openConnection(Access::ReadOnly, Setup::None).isEmpty() ||
        openConnection(Access::Immutable, Setup::None).isEmpty())
        return {};
    return error;
}

// Why the connection failed; it is closed, so that a store that could not be opened holds no connection.
QString LinkStore::failed(int opened)
{
    const QString reason =
        QString::fromUtf8(m_database ? sqlite3_errmsg(m_database) : sqlite3_errstr(opened));
    close();
    return reason;
}

// One attempt to open the store file; returns the reason it failed, or empty text.
QString LinkStore::openConnection(Access access, Setup setup)
{
    close();
    const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                  : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    const QByteArray name =
        access == Access::Immutable ? LinkStoreFile::immutableUri(m_path) : QFile::encodeName(m_path);
    const int opened = sqlite3_open_v2(name.constData(), &m_database, flags, nullptr);
    if (opened != SQLITE_OK)
        return failed(opened);
    sqlite3_busy_timeout(m_database, m_busyTimeoutMs);
    if (setup == Setup::Full && !LinkStoreFile::setUp(m_database, m_path))
        return failed();
    if (!prepare(m_begin, LinkStoreSql::begin) || !prepare(m_commit, LinkStoreSql::commit) ||
        !prepare(m_rollback, LinkStoreSql::rollback) || !prepare(m_insert, LinkStoreSql::insert) ||
        !prepare(m_delete, LinkStoreSql::remove) || !prepare(m_select, LinkStoreSql::selectNewestFirst) ||
        !prepare(m_selectPage, LinkStoreSql::selectNewestFirstPage))
        return failed();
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

bool LinkStore::saveLink(const QString &link)
{
    if (!m_database)
        return false;
    m_pendingInserts.prepend(SubmittedLink{m_nextProvisionalId--, link, QDateTime::currentMSecsSinceEpoch()});
    (void)writePendingChanges();
    emit linksChanged();
    return true;
}

void LinkStore::deleteLink(const SubmittedLink &link)
{
    if (!m_database)
        return;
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

void LinkStore::discardPendingChanges()
{
    m_pendingInserts.clear();
    m_pendingDeletes.clear();
}

QString LinkStore::startNew()
{
    close();
    const QString aside = m_path + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString error = LinkStoreFile::moveAside(m_path, aside);
    if (error.isEmpty())
        error = open();
    else
        (void)open(); // the old file, as it was
    if (error.isEmpty()) {
        m_openError.clear();
        // Rows of the old file are no business of the new one; links held in memory go in with the next save.
        m_pendingDeletes.clear();
        m_writtenIds.clear();
        (void)writePendingChanges();
    }
    emit linksChanged();
    return error;
}

// Writes every change held in memory in one transaction; on failure they all stay held.
bool LinkStore::writePendingChanges()
{
    if (!hasPendingChanges())
        return true;
    if (!m_writeRefusal.isEmpty()) {
        m_lastWriteError = m_writeRefusal;
        return false;
    }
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
    if (!m_database) {
        m_lastReadError = m_openError;
        return {};
    }
    const std::optional<QList<SubmittedLink>> stored = readLinks(m_select);
    if (!stored)
        return {};
    return m_pendingInserts.isEmpty() ? *stored : withPendingInserts(*stored);
}

QList<SubmittedLink> LinkStore::fetchLinks(qsizetype offset, qsizetype limit)
{
    if (hasPendingChanges() || !m_database) // what is held in memory is merged into the whole list only
        return fetchLinks().mid(offset, limit);
    sqlite3_bind_int64(m_selectPage.get(), 1, limit);
    sqlite3_bind_int64(m_selectPage.get(), 2, offset);
    return readLinks(m_selectPage).value_or(QList<SubmittedLink>());
}

// The rows a select of id, originalUrl and date yields, without those deleted in memory; nothing when the
// rows cannot be read. A reader that meets a writer's lock at the start is turned away by SQLite at times
// without waiting (while the log is being recovered): it reads again from the start, up to a few times.
std::optional<QList<SubmittedLink>> LinkStore::readLinks(const Statement &statement)
{
    std::optional<QList<SubmittedLink>> links;
    for (int attempt = 0; attempt < 5; ++attempt) {
        int result = SQLITE_OK;
        links = readLinksOnce(statement, result);
        if ((result & 0xff) != SQLITE_BUSY)
            break;
    }
    return links;
}

std::optional<QList<SubmittedLink>> LinkStore::readLinksOnce(const Statement &statement, int &result)
{
    QList<SubmittedLink> links;
    sqlite3_stmt *select = statement.get();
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
    const QString error = QString::fromUtf8(sqlite3_errmsg(m_database));
    sqlite3_reset(select);
    if (result != SQLITE_DONE) {
        qCWarning(lcStore, "Link store: the links could not be read (%s)", qPrintable(error));
        m_lastReadError = error;
        return std::nullopt;
    }
    m_lastReadError.clear();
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
