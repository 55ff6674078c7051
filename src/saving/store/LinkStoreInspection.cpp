#include "saving/store/LinkStoreInspection.h"

#include "saving/store/LinkStoreFile.h"
#include "saving/store/LinkStoreSql.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <memory>

namespace {

// One read-only look at the file: with its write-ahead log, or as immutable, which takes no lock and makes no
// -shm file.
class Look final
{
public:
    Look(const QString &databasePath, bool withLog, int busyTimeoutMs)
    {
        const QByteArray name =
            withLog ? QFile::encodeName(databasePath) : LinkStoreFile::immutableUri(databasePath);
        if (sqlite3_open_v2(name.constData(), &m_database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK)
            sqlite3_busy_timeout(m_database, busyTimeoutMs);
        else
            m_failed = true;
    }
    ~Look() { sqlite3_close(m_database); }
    Q_DISABLE_COPY_MOVE(Look)

    // The first column of the first row of `sql`, or 0; a failure is remembered.
    qint64 number(const char *sql)
    {
        qint64 value = 0;
        each(sql, [&value](sqlite3_stmt *row) { value = sqlite3_column_int64(row, 0); });
        return value;
    }

    template <typename Row> void each(const char *sql, Row row)
    {
        if (m_failed)
            return;
        sqlite3_stmt *query = nullptr;
        int result = sqlite3_prepare_v2(m_database, sql, -1, &query, nullptr);
        while (result == SQLITE_OK && (result = sqlite3_step(query)) == SQLITE_ROW) {
            row(query);
            result = SQLITE_OK;
        }
        m_failed = result != SQLITE_DONE;
        sqlite3_finalize(query);
    }

    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] QString error() const
    {
        return QString::fromUtf8(m_database ? sqlite3_errmsg(m_database) : sqlite3_errstr(SQLITE_CANTOPEN));
    }

private:
    sqlite3 *m_database = nullptr;
    bool m_failed = false;
};

// The columns of the links table, as far as this build cares.
struct Columns
{
    bool present = false;    // the table is there
    bool holdsALink = false; // originalUrl and date, the ones this build reads and writes
    bool takesALink = true;  // every other column may be left out of an insert
};

Columns linkColumns(Look &look)
{
    Columns columns;
    int ours = 0;
    look.each(LinkStoreSql::linkColumns, [&](sqlite3_stmt *row) {
        columns.present = true;
        const QByteArray name(reinterpret_cast<const char *>(sqlite3_column_text(row, 0)));
        const bool required = sqlite3_column_int(row, 1) != 0 && sqlite3_column_type(row, 2) == SQLITE_NULL &&
                              sqlite3_column_int(row, 3) == 0;
        if (name == "originalUrl" || name == "date")
            ++ours;
        else if (required)
            columns.takesALink = false;
    });
    columns.holdsALink = ours == 2;
    return columns;
}

using LinkStoreInspection::Finding;
using LinkStoreInspection::Kind;

Finding findIn(Look &look)
{
    const qint64 version = look.number("PRAGMA user_version");
    const qint64 objects = look.number("SELECT count(*) FROM sqlite_master");
    const Columns columns = linkColumns(look);
    if (look.failed())
        return {Kind::Unusable, look.error()};
    const bool newer = version > LinkStoreSql::version;
    if (objects == 0 && !newer)
        return {Kind::New, {}};
    if (!columns.present || !columns.holdsALink) {
        const QString reason =
            newer ? QCoreApplication::translate("LinkStore",
                                                "the library was made by a newer version of Quillet")
                  : QCoreApplication::translate("LinkStore", "the file is not a Quillet library");
        return {Kind::Unusable, reason};
    }
    if (!newer)
        return {Kind::Current, {}};
    if (!columns.takesALink)
        return {Kind::ReadOnly,
                QCoreApplication::translate(
                    "LinkStore",
                    "the library was made by a newer version of Quillet, which this one cannot add to")};
    return {Kind::Newer, {}};
}

} // namespace

namespace LinkStoreInspection {

Finding inspect(const QString &databasePath, int busyTimeoutMs)
{
    const QFileInfo file(databasePath);
    if (!file.exists() || (file.isFile() && file.size() == 0))
        return {Kind::New, {}};
    // Without a write-ahead log beside it, everything is in the file itself. With one, the log is read too,
    // unless it cannot be (read-only media without the -shm file): then the file alone, as SQLite would.
    const bool hasLog = QFileInfo::exists(databasePath + QStringLiteral("-wal"));
    auto look = std::make_unique<Look>(databasePath, hasLog, busyTimeoutMs);
    Finding found = findIn(*look);
    if (found.kind == Kind::Unusable && hasLog) {
        look = std::make_unique<Look>(databasePath, false, busyTimeoutMs);
        if (const Finding alone = findIn(*look); alone.kind != Kind::Unusable)
            found = alone;
    }
    return found;
}

} // namespace LinkStoreInspection
