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
// (aboutToQuit and the destructor), which logs what is lost when even that fails. Used from the main thread
// only.
class LinkStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkStore)

public:
    // The store of the process, Model.sqlite in AppConfig::dataDir(), opened on first use.
    static LinkStore &shared();

    static constexpr int defaultBusyTimeoutMs = 5000;

    // Opens (or creates, with its folder) the store file; a store of the first schema gets lasting ids.
    // On read-only media the store is opened read-only: it lists, and saves stay in memory. A store that
    // cannot be opened stops the process with "Core Data load failed: <error>" and is left as it was. A
    // save waits up to busyTimeoutMs for a write lock held by another connection before it counts as failed.
    explicit LinkStore(const QString &databasePath, int busyTimeoutMs = defaultBusyTimeoutMs);
    // Writes what is still held in memory, and logs what cannot be.
    ~LinkStore() override;

    // Stores one record with the link and the current moment.
    void saveLink(const QString &link);
    // Every record, newest first; records without a date last.
    [[nodiscard]] QList<SubmittedLink> fetchLinks();
    // At most `limit` records of that list from position `offset` on, so that a long list can be read in
    // steps.
    [[nodiscard]] QList<SubmittedLink> fetchLinks(qsizetype offset, qsizetype limit);
    void deleteLink(const SubmittedLink &link);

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

signals:
    void linksChanged();

private:
    struct StatementFinalizer
    {
        void operator()(sqlite3_stmt *statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    enum class Access { ReadWrite, ReadOnly, Immutable };

    [[nodiscard]] QString open(const QString &databasePath, int busyTimeoutMs);
    [[nodiscard]] QString openConnection(const QString &databasePath, Access access, int busyTimeoutMs);
    void close();
    [[nodiscard]] bool prepare(Statement &statement, const char *sql);
    [[nodiscard]] bool run(const Statement &statement);
    void writeBeforeTheEnd();
    [[nodiscard]] std::optional<QList<SubmittedLink>> readLinks(const Statement &select);
    bool abandonTransaction();
    [[nodiscard]] QList<SubmittedLink> withPendingInserts(const QList<SubmittedLink> &stored) const;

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
};
