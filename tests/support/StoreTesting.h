#pragma once

#include "saving/store/LinkStore.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <memory>

// What the store tests share: a store file per test, the link texts of a fetch, and a raw connection to a
// store file.
namespace StoreTesting {

// A store file of its own for the running test function and data row.
inline QString storePathForCurrentTest(const QTemporaryDir &dir)
{
    if (!dir.isValid())
        qFatal("No temporary folder for the stores");
    return dir.filePath(QStringLiteral("Model-%1-%2.sqlite")
                            .arg(QTest::currentTestFunction(), QString::fromUtf8(QTest::currentDataTag())));
}

// The store, failing at once where another connection holds the lock.
inline std::unique_ptr<LinkStore> openWithoutWaiting(const QString &path)
{
    return std::make_unique<LinkStore>(path, 0);
}

inline QStringList linkTexts(const QList<SubmittedLink> &links)
{
    QStringList texts;
    for (const SubmittedLink &link : links)
        texts.append(link.originalUrl.value_or(QStringLiteral("<none>")));
    return texts;
}

// A second connection to the store file, as another process would hold it.
class OtherConnection final
{
public:
    explicit OtherConnection(const QString &path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &m_database);
    }
    ~OtherConnection() { sqlite3_close(m_database); }
    Q_DISABLE_COPY_MOVE(OtherConnection)

    bool exec(const char *sql)
    {
        return sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    QByteArray text(const char *sql)
    {
        sqlite3_stmt *query = nullptr;
        sqlite3_prepare_v2(m_database, sql, -1, &query, nullptr);
        QByteArray result;
        if (query && sqlite3_step(query) == SQLITE_ROW)
            result = reinterpret_cast<const char *>(sqlite3_column_text(query, 0));
        sqlite3_finalize(query);
        return result;
    }

private:
    sqlite3 *m_database = nullptr;
};

// A store of 3,001 links, all in its file, with two pages in its middle overwritten: the first pages of the
// newest-first list still read, the whole list does not ("database disk image is malformed").
inline bool writeDamagedStore(const QString &path)
{
    LinkStore(path).saveLink(QStringLiteral("https://a.com/first"));
    if (!OtherConnection(path).exec(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
            " INSERT INTO SubmittedLink (originalUrl, date) SELECT 'https://example.com/videos/' || i, i "
            "FROM n;"
            "PRAGMA wal_checkpoint(TRUNCATE);"))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.size() > 20 * 4096 && file.seek(10 * 4096) &&
           file.write(QByteArray(2 * 4096, '\x5A')) == 2 * 4096;
}

} // namespace StoreTesting
