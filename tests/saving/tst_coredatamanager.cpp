/*
 * Exercises CoreDataManager against real SQLite files in a temporary folder, one file per test
 * function and data row, named in init. Links are saved, fetched newest first and deleted through
 * the manager. OtherConnection opens a second SQLite handle on the same file to insert rows
 * directly, read results back, or hold the write lock with BEGIN IMMEDIATE, so the manager's
 * writes fail and its changes wait in memory. Reopening the store with openStore shows what
 * actually reached disk. Umask and modeOf check file permissions, and a hand-built table checks
 * the move from an older schema.
 */
#include "saving/CoreDataManager.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

QStringList linkTexts(const QList<SubmittedLink> &links)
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
        // sqlite3_exec runs each statement in the text in order and stops at the first error, so
        // several INSERTs can share one call and succeed only together.
        return sqlite3_exec(m_database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    QByteArray text(const char *sql)
    {
        sqlite3_stmt *query = nullptr;
        sqlite3_prepare_v2(m_database, sql, -1, &query, nullptr);
        QByteArray result;
        // Returns the first column of the first row as text, or empty when the query does not
        // prepare or yields no row; count(*) comes back as text, such as "1".
        if (query && sqlite3_step(query) == SQLITE_ROW)
            result = reinterpret_cast<const char *>(sqlite3_column_text(query, 0));
        sqlite3_finalize(query);
        return result;
    }

private:
    sqlite3 *m_database = nullptr;
};

// The permission bits of a file or folder, or -1 when it is not there.
int modeOf(const QString &path)
{
    struct stat info = {};
    // Keeps the setuid, setgid and sticky bits along with the permission bits, so a folder made
    // 0700 compares equal to 0700; a failed stat gives -1.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Sets the process umask for one scope.
class Umask final
{
public:
    // umask returns the mask it replaces, which the destructor restores; the mask is process-wide
    // while this object lives.
    explicit Umask(mode_t mask) : m_previous(::umask(mask)) {}
    ~Umask() { ::umask(m_previous); }
    Q_DISABLE_COPY_MOVE(Umask)

private:
    mode_t m_previous;
};

} // namespace

class TestCoreDataManager final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;

    // Passes 0 as the second argument. The tests below that hold the write lock with this store
    // expect the save to fail at once, while saveWaitsForAWriteLock uses the one-argument
    // constructor to get the default wait.
    std::unique_ptr<CoreDataManager> openStore() { return std::make_unique<CoreDataManager>(m_path, 0); }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // The function name and data tag give each row its own file, such as
        // "Model-deletedIdsNeverComeBack-after a restart.sqlite".
        m_path = m_dir.filePath(
            QStringLiteral("Model-%1-%2.sqlite")
                .arg(QTest::currentTestFunction(), QString::fromUtf8(QTest::currentDataTag())));
    }

    void emptyStore()
    {
        // Opening the store and fetching must be enough to create the file.
        QVERIFY(openStore()->fetchLinks().isEmpty());
        QVERIFY(QFile::exists(m_path));
    }

    void sameLinkTwiceKeepsBothLaterFirst()
    {
        auto store = openStore();
        QSignalSpy changed(store.get(), &CoreDataManager::linksChanged);
        // One millisecond is taken off because the stored dates are kept to the millisecond and
        // could round below an instant taken in between.
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
        store->saveLink(QStringLiteral("https://a.com/x"));
        store->saveLink(QStringLiteral("https://a.com/x"));
        QCOMPARE(changed.count(), 2);
        const QList<SubmittedLink> links = store->fetchLinks();
        QCOMPARE(links.size(), 2);
        // Both saves of the same URL are kept as separate rows; the later one has the higher id
        // and comes first.
        QVERIFY(links[0].id > links[1].id);
        QVERIFY(links[0] != links[1]);
        QVERIFY(*links[0].date >= *links[1].date);
        QVERIFY(*links[1].date >= before && *links[0].date <= QDateTime::currentDateTimeUtc());
        QCOMPARE(links[0].date->timeSpec(), Qt::UTC);
        // Both saves reached disk, so nothing is left waiting.
        QVERIFY(!store->hasPendingChanges());
    }

    void restartKeepsRecordsAndDates()
    {
        QList<SubmittedLink> saved;
        {
            auto store = openStore();
            // "%2520" checks that stored text is not percent-decoded on the way in or out.
            for (const char *link : {"https://a.com/1", "https://youtu.be/abc", "https://a.com/%2520"})
                store->saveLink(QString::fromUtf8(link));
            saved = store->fetchLinks();
        }
        const QList<SubmittedLink> reopened = openStore()->fetchLinks();
        QCOMPARE(linkTexts(reopened),
                 QStringList({"https://a.com/%2520", "https://youtu.be/abc", "https://a.com/1"}));
        for (qsizetype i = 0; i < saved.size(); ++i) {
            QCOMPARE(reopened[i].id, saved[i].id);
            QCOMPARE(reopened[i].date, saved[i].date); // to the millisecond
        }
    }

    void deleteKeepsOrder()
    {
        auto store = openStore();
        for (const char *link : {"https://a.com/1", "https://a.com/2", "https://a.com/3"})
            store->saveLink(QString::fromUtf8(link));
        QSignalSpy changed(store.get(), &CoreDataManager::linksChanged);
        store->deleteLink(store->fetchLinks().at(1));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(linkTexts(store->fetchLinks()), QStringList({"https://a.com/3", "https://a.com/1"}));
        store.reset();
        QCOMPARE(linkTexts(openStore()->fetchLinks()), QStringList({"https://a.com/3", "https://a.com/1"}));
    }

    void undatedRecordsLast()
    {
        // Opening and destroying a store once makes the table exist before the raw inserts.
        openStore().reset(); // creates the table
        OtherConnection other(m_path);
        QVERIFY(
            other.exec("INSERT INTO SubmittedLink (originalUrl, date) VALUES ('https://undated.com', NULL);"
                       "INSERT INTO SubmittedLink (originalUrl, date) VALUES (NULL, 1000);"));
        auto store = openStore();
        store->saveLink(QStringLiteral("https://new.com"));
        const QList<SubmittedLink> links = store->fetchLinks();
        // The newest dated row comes first, the row dated 1000 ms next, and the undated row last.
        QCOMPARE(linkTexts(links), QStringList({"https://new.com", "<none>", "https://undated.com"}));
        QCOMPARE(links[1].date, QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC));
        QVERIFY(!links[2].date.has_value());
    }

    // Another connection holds the write lock: the save fails, stays visible, and the next one writes both.
    void failedSaveStaysPendingUntilNextSave()
    {
        auto store = openStore();
        store->saveLink(QStringLiteral("https://a.com/first"));
        OtherConnection other(m_path);
        // BEGIN IMMEDIATE takes the write lock and holds it until ROLLBACK, so the next save
        // cannot be written.
        QVERIFY(other.exec("BEGIN IMMEDIATE"));
        store->saveLink(QStringLiteral("https://a.com/second"));
        QVERIFY(store->hasPendingChanges());
        QList<SubmittedLink> links = store->fetchLinks();
        QCOMPARE(linkTexts(links), QStringList({"https://a.com/second", "https://a.com/first"}));
        // A negative id marks a record that exists only in memory.
        QVERIFY(links[0].id < 0); // provisional until written
        QVERIFY(other.exec("ROLLBACK"));

        // With the lock released, this save also writes the pending one, and the ids rise in save
        // order: first < second < third.
        store->saveLink(QStringLiteral("https://a.com/third"));
        QVERIFY(!store->hasPendingChanges());
        links = store->fetchLinks();
        QCOMPARE(linkTexts(links),
                 QStringList({"https://a.com/third", "https://a.com/second", "https://a.com/first"}));
        QVERIFY(links[1].id > links[2].id && links[0].id > links[1].id);
        store.reset();
        // Reopening shows all three rows reached disk.
        QCOMPARE(linkTexts(openStore()->fetchLinks()), linkTexts(links));
    }

    void failedDeleteStillRemovesTheRecord()
    {
        auto store = openStore();
        store->saveLink(QStringLiteral("https://a.com/kept"));
        store->saveLink(QStringLiteral("https://a.com/deleted"));
        OtherConnection other(m_path);
        QVERIFY(other.exec("BEGIN IMMEDIATE"));
        store->deleteLink(store->fetchLinks().first());
        QVERIFY(store->hasPendingChanges());
        QCOMPARE(linkTexts(store->fetchLinks()), QStringList({"https://a.com/kept"}));
        // A fresh connection still sees both rows because the delete is waiting in memory.
        QCOMPARE(linkTexts(openStore()->fetchLinks()).size(), 2); // not written yet
        QVERIFY(other.exec("ROLLBACK"));
        // The lock is gone, so this save also writes the pending delete.
        store->saveLink(QStringLiteral("https://a.com/later"));
        QCOMPARE(linkTexts(openStore()->fetchLinks()),
                 QStringList({"https://a.com/later", "https://a.com/kept"}));
    }

    // A record fetched while it waited in memory can still be deleted by what was fetched, before and after
    // it was written.
    void deletingARecordFetchedWhilePending_data()
    {
        QTest::addColumn<bool>("writtenBeforeDelete");
        QTest::addRow("still pending") << false;
        QTest::addRow("written since") << true;
    }

    void deletingARecordFetchedWhilePending()
    {
        QFETCH(bool, writtenBeforeDelete);
        auto store = openStore();
        OtherConnection other(m_path);
        QVERIFY(other.exec("BEGIN IMMEDIATE"));
        store->saveLink(QStringLiteral("https://a.com/pending"));
        // Fetched while the save is pending, so `pending` carries the provisional id. The delete
        // must still find the row after the row has received its id on disk.
        const SubmittedLink pending = store->fetchLinks().first();
        if (writtenBeforeDelete) {
            QVERIFY(other.exec("ROLLBACK"));
            store->saveLink(QStringLiteral("https://a.com/other"));
            QVERIFY(!store->hasPendingChanges());
        }
        // In the "written since" row, the record now has its real id on disk, while `pending`
        // still holds the one it was fetched with.
        store->deleteLink(pending);
        if (!writtenBeforeDelete) {
            QVERIFY(other.exec("ROLLBACK"));
            store->saveLink(QStringLiteral("https://a.com/other"));
        }
        QVERIFY(!store->hasPendingChanges());
        // In both rows, only "other" is left on disk.
        QCOMPARE(linkTexts(openStore()->fetchLinks()), QStringList({"https://a.com/other"}));
    }

    // Another process writes for a moment: a save with the default wait gets the lock and is on disk.
    void saveWaitsForAWriteLock()
    {
        CoreDataManager store(m_path);
        std::promise<void> locked;
        // The path is copied into the lambda; the thread writes through its own connection, as
        // another process would.
        std::thread writer([&, path = m_path] {
            OtherConnection other(path);
            other.exec("BEGIN IMMEDIATE");
            other.exec("INSERT INTO SubmittedLink (originalUrl, date) VALUES ('https://a.com/other', 1)");
            // The main thread is released only once the lock is held and the row is inserted, so
            // the save below starts while the lock is taken.
            locked.set_value();
            // The lock is held for 300 ms, and the save must wait it out rather than fail.
            std::this_thread::sleep_for(std::chrono::milliseconds(300)); // holds the lock, as a writer would
            other.exec("COMMIT");
        });
        locked.get_future().wait();
        store.saveLink(QStringLiteral("https://a.com/mine"));
        writer.join();
        QVERIFY(!store.hasPendingChanges());
        QVERIFY(store.lastWriteError().isEmpty());
        // "other" is dated 1 ms after the epoch, so it sorts after "mine" whatever their ids.
        QCOMPARE(linkTexts(openStore()->fetchLinks()),
                 QStringList({"https://a.com/mine", "https://a.com/other"}));
    }

    // A save that could not be written is reported, can be written on demand, and is written at the end.
    void unwrittenLinkIsReportedAndWrittenLater_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addRow("on demand") << "on demand";
        QTest::addRow("when the application quits") << "quit";
        QTest::addRow("when the store is destroyed") << "destroyed";
    }

    void unwrittenLinkIsReportedAndWrittenLater()
    {
        QFETCH(QString, when);
        auto store = openStore();
        {
            OtherConnection other(m_path);
            QVERIFY(other.exec("BEGIN IMMEDIATE"));
            store->saveLink(QStringLiteral("https://a.com/held"));
            QCOMPARE(store->unwrittenLinkCount(), 1);
            // While the lock is held, an explicit write fails, reports SQLite's message and keeps
            // the link counted as unwritten.
            QVERIFY(!store->writePendingChanges());
            QCOMPARE(store->lastWriteError(), QStringLiteral("database is locked"));
            QCOMPARE(store->unwrittenLinkCount(), 1);
        }
        // Closing `other` at the end of the block ends its open transaction, so the lock is free
        // from here on.
        if (when == QLatin1String("on demand")) {
            QVERIFY(store->writePendingChanges());
            QCOMPARE(store->unwrittenLinkCount(), 0);
            QVERIFY(store->lastWriteError().isEmpty());
        } else if (when == QLatin1String("quit")) {
            // The quit is posted before exec starts the loop, so exec returns right away after
            // aboutToQuit is emitted; the link must be on disk by then.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            QCoreApplication::exec(); // returns with aboutToQuit
            QCOMPARE(linkTexts(openStore()->fetchLinks()), QStringList({"https://a.com/held"}));
        }
        // Only the "destroyed" row still has the link pending here; the other two rows wrote it
        // already.
        QCOMPARE(store->hasPendingChanges(), when == QLatin1String("destroyed"));
        store.reset();
        // In the "destroyed" row, destroying the store is what writes the link.
        QCOMPARE(linkTexts(openStore()->fetchLinks()), QStringList({"https://a.com/held"}));
    }

    // Whatever the umask, the folders the store makes are 0700 and its files 0600; an existing store file
    // of a looser mode is made private too.
    void folderAndFilesArePrivate_data()
    {
        QTest::addColumn<bool>("fileExisted");
        QTest::addRow("new store") << false;
        QTest::addRow("store file made 0644 earlier") << true;
    }

    void folderAndFilesArePrivate()
    {
        QFETCH(bool, fileExisted);
        // With umask 0 no bits are masked off, so the modes checked come from what the store sets.
        const Umask permissive(0);
        const QString outer = m_dir.filePath(QStringLiteral("private-%1").arg(QTest::currentDataTag()));
        const QString inner = outer + QStringLiteral("/data");
        const QString path = inner + QStringLiteral("/Model.sqlite");
        if (fileExisted) {
            QVERIFY(QDir().mkpath(inner));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            // The test made these folders itself, so for this row only the file modes are checked.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        }
        CoreDataManager store(path, 0);
        store.saveLink(QStringLiteral("https://a.com/x"));
        if (!fileExisted) {
            QCOMPARE(modeOf(outer), 0700);
            QCOMPARE(modeOf(inner), 0700);
        }
        // The -wal and -shm files SQLite keeps beside the database must exist and be 0600 as well;
        // if a file is missing, modeOf gives -1 and the check fails. The failure message prints
        // the mode in octal.
        for (const QString &file : {path, path + "-wal", path + "-shm"})
            QVERIFY2(modeOf(file) == 0600,
                     qPrintable(QStringLiteral("%1: %2").arg(file).arg(modeOf(file), 0, 8)));
    }

    // A store written with the first schema, whose ids came back after a delete, moves to lasting ids with
    // every row, id and date as they were.
    void firstSchemaMovesToLastingIds()
    {
        {
            OtherConnection old(m_path);
            // The old table uses a plain INTEGER PRIMARY KEY without AUTOINCREMENT, with gaps in
            // the ids (1, 2, 5, 7) and dates in milliseconds.
            QVERIFY(old.exec(
                "PRAGMA journal_mode=WAL;"
                "CREATE TABLE SubmittedLink (id INTEGER PRIMARY KEY, originalUrl TEXT, date INTEGER);"
                "CREATE INDEX SubmittedLink_date ON SubmittedLink (date);"
                "INSERT INTO SubmittedLink VALUES (1, 'https://a.com/1', 1000);"
                "INSERT INTO SubmittedLink VALUES (2, 'https://a.com/2', 3000);"
                "INSERT INTO SubmittedLink VALUES (5, NULL, 2000);"
                "INSERT INTO SubmittedLink VALUES (7, 'https://a.com/undated', NULL);"));
        }
        auto store = openStore();
        const QList<SubmittedLink> links = store->fetchLinks();
        QCOMPARE(linkTexts(links),
                 QStringList({"https://a.com/2", "<none>", "https://a.com/1", "https://a.com/undated"}));
        const QList<qint64> ids{links[0].id, links[1].id, links[2].id, links[3].id};
        // The ids survive the move unchanged; the order is by date, newest first, with the undated
        // row last.
        QCOMPARE(ids, QList<qint64>({2, 5, 1, 7}));
        QCOMPARE(links[0].date, QDateTime::fromMSecsSinceEpoch(3000, Qt::UTC));
        QCOMPARE(links[1].date, QDateTime::fromMSecsSinceEpoch(2000, Qt::UTC));
        QCOMPARE(links[2].date, QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC));
        QVERIFY(!links[3].date);

        // With a plain rowid key, removing id 7 would give the next row max(id)+1 = 6. With
        // AUTOINCREMENT, SQLite remembers 7 as used, so the next id is 8.
        store->deleteLink(links[3]); // the highest id
        store->saveLink(QStringLiteral("https://a.com/new"));
        QCOMPARE(store->fetchLinks().first().id, 8);
        store.reset();

        OtherConnection check(m_path);
        // The rebuilt table declares AUTOINCREMENT, and the date index is still there.
        QVERIFY(check.text("SELECT sql FROM sqlite_master WHERE name = 'SubmittedLink'")
                    .contains("AUTOINCREMENT"));
        QCOMPARE(check.text("SELECT count(*) FROM sqlite_master WHERE name = 'SubmittedLink_date'"), "1");
        QCOMPARE(check.text("PRAGMA integrity_check"), "ok");
        QCOMPARE(linkTexts(openStore()->fetchLinks()),
                 QStringList({"https://a.com/new", "https://a.com/2", "<none>", "https://a.com/1"}));
    }

    // The newest record deleted, a new one never gets its id, in the same process or after a restart.
    void deletedIdsNeverComeBack_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::addRow("same process") << false;
        QTest::addRow("after a restart") << true;
    }

    void deletedIdsNeverComeBack()
    {
        QFETCH(bool, reopen);
        auto store = openStore();
        store->saveLink(QStringLiteral("https://a.com/older"));
        store->saveLink(QStringLiteral("https://a.com/newest"));
        // `newest` has the highest id, which a plain rowid key would hand out again after the
        // delete.
        const SubmittedLink newest = store->fetchLinks().first();
        store->deleteLink(newest);
        // The new store is created before the assignment destroys the old one, so both are briefly
        // open on the file.
        if (reopen)
            store = openStore();
        store->saveLink(QStringLiteral("https://a.com/new"));
        const SubmittedLink added = store->fetchLinks().first();
        QCOMPARE(*added.originalUrl, QStringLiteral("https://a.com/new"));
        QVERIFY2(added.id > newest.id,
                 qPrintable(QStringLiteral("%1 after %2").arg(added.id).arg(newest.id)));
    }
};

QTEST_GUILESS_MAIN(TestCoreDataManager)
#include "tst_coredatamanager.moc"
