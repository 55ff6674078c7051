#pragma once

#include "saving/store/SubmittedLink.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// The store of submitted links: one SQLite file (write-ahead log), one transaction per save, in a folder
// and files only the user can read. A save that cannot be written keeps its change in memory: later fetches
// of the process see it, the next save that succeeds writes it, and so does the end of the process
// (aboutToQuit and the destructor), which logs what is lost when even that fails. A file that cannot be
// opened as a store is left as it was found: the store then keeps nothing and says why, until the user
// starts a new one beside it. Used from the main thread only.
class LinkStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkStore)

public:
    // The store of the process, Model.sqlite in AppConfig::dataDir(), opened on first use.
    static LinkStore &shared();

    static constexpr int defaultBusyTimeoutMs = 5000;

    // Opens (or creates, with its folder) the store file; a store of the first schema gets lasting ids.
    // On read-only media, or when a later version wrote it for records this build cannot make, the store is
    // opened read-only: it lists, and saves stay in memory. A store that cannot be opened at all (see
    // openError()) is left as it was. A save waits up to busyTimeoutMs for a write lock held by another
    // connection before it counts as failed.
    explicit LinkStore(const QString &databasePath, int busyTimeoutMs = defaultBusyTimeoutMs);
    // Writes what is still held in memory, and logs what cannot be.
    ~LinkStore() override;

    // The file, and why it could not be opened as a store ("file is not a database"); empty when it is
    // open.
    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] QString openError() const { return m_openError; }

    // Stores one record with the link and the current moment. False when the store could not be opened:
    // the link is not kept.
    bool saveLink(const QString &link);
    // Every record, newest first; records without a date last. Nothing when the records cannot be read,
    // and lastReadError() says why.
    [[nodiscard]] QList<SubmittedLink> fetchLinks();
    // At most `limit` records of that list from position `offset` on, so that a long list can be read in
    // steps.
    [[nodiscard]] QList<SubmittedLink> fetchLinks(qsizetype offset, qsizetype limit);
    void deleteLink(const SubmittedLink &link);
    // Why the last fetch failed (the open error, or SQLite's reason for a damaged file); empty after one that
    // succeeded.
    [[nodiscard]] QString lastReadError() const { return m_lastReadError; }

    // Moves the store file (and its -wal and -shm files) aside as "<file>.unreadable-<UTC time>", never
    // deleting it, and starts an empty store in its place; the links held in memory go into the new one.
    // Returns why it failed, or empty text.
    [[nodiscard]] QString startNew();

    // True while a change that could not be written yet is held in memory.
    [[nodiscard]] bool hasPendingChanges() const;
    // Writes every change held in memory now, waiting for a lock as a save does. True when nothing is held
    // any more: every saved link (and every delete) is on disk.
    [[nodiscard]] bool writePendingChanges();
    // The saved links held in memory, not on disk yet.
    [[nodiscard]] qsizetype unwrittenLinkCount() const;
    // Why the last write failed ("database is locked", "database or disk is full"); empty after a write
    // that succeeded.
    [[nodiscard]] QString lastWriteError() const;
    // Forgets every change held in memory, for a caller that has reported them as not stored: the end of the
    // process then writes nothing behind that report.
    void discardPendingChanges();

signals:
    void linksChanged();

private:
    struct StatementFinalizer
    {
        void operator()(sqlite3_stmt *statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    enum class Access { ReadWrite, ReadOnly, Immutable };
    enum class Setup { Full, None }; // a store of a later version is used as it is

    [[nodiscard]] QString open();
    [[nodiscard]] QString openReadOnly(const QString &error);
    [[nodiscard]] QString openConnection(Access access, Setup setup);
    [[nodiscard]] QString failed(int opened = 0); // 0: SQLITE_OK
    void close();
    [[nodiscard]] bool prepare(Statement &statement, const char *sql);
    [[nodiscard]] bool run(const Statement &statement);
    void writeBeforeTheEnd();
    [[nodiscard]] std::optional<QList<SubmittedLink>> readLinks(const Statement &select);
    [[nodiscard]] std::optional<QList<SubmittedLink>> readLinksOnce(const Statement &select, int &result);
    bool abandonTransaction();
    [[nodiscard]] QList<SubmittedLink> withPendingInserts(const QList<SubmittedLink> &stored) const;

    QString m_path;
    int m_busyTimeoutMs;
    QString m_openError;
    QString m_writeRefusal; // why this store is read-only, when a later version's records need more
    sqlite3 *m_database = nullptr;
    Statement m_begin;
    Statement m_commit;
    Statement m_rollback;
    Statement m_insert;
    Statement m_delete;
    Statement m_select;
    Statement m_selectPage;

    QList<SubmittedLink> m_pendingInserts; // newest first, with provisional (negative) ids
    QSet<qint64> m_pendingDeletes;         // row ids
    QHash<qint64, qint64> m_writtenIds;    // provisional id -> row id, for records fetched while pending
    qint64 m_nextProvisionalId = -1;
    QString m_lastWriteError;
    QString m_lastReadError;
};
