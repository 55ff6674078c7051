/*
 * These tests cover LinkStore over an SQLite file: saving, deleting, listing newest first by date
 * with undated records last, reading in pages, and reopening. Another connection, OtherConnection,
 * opens the same file to insert raw rows or to hold the write lock with BEGIN IMMEDIATE. While
 * that lock is held, saves and deletes stay in memory as pending changes, and saves get
 * provisional negative ids. They are written by a later save, by writePendingChanges, on
 * application quit or on destruction, unless discardPendingChanges drops them. init gives every
 * test and data row a path of its own.
 */
#include "StoreTesting.h"
#include "saving/store/LinkStore.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

using namespace StoreTesting;

class TestLinkStore final : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so every store file made by the tests stays in it until
    // the end.
    QTemporaryDir m_dir;
    QString m_path;

    // Each call opens another store on the same file. A second one opened while the first is alive
    // shows what was really written to disk.
    std::unique_ptr<LinkStore> openStore() { return openWithoutWaiting(m_path); }

private slots:
    void init() { m_path = storePathForCurrentTest(m_dir); }

    // Opening alone creates the file, even when nothing is saved.
    void emptyStore()
    {
        QVERIFY(openStore()->fetchLinks().isEmpty());
        QVERIFY(QFile::exists(m_path));
    }

    // Saving the same text twice makes two records, not one. Each save emits linksChanged once.
    void sameLinkTwiceKeepsBothLaterFirst()
    {
        auto store = openStore();
        QSignalSpy changed(store.get(), &LinkStore::linksChanged);
        // One millisecond earlier, so that a save stamped within the current millisecond still
        // compares as not before this time.
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
        store->saveLink(QStringLiteral("https://a.com/x"));
        store->saveLink(QStringLiteral("https://a.com/x"));
        QCOMPARE(changed.count(), 2);
        const QList<SubmittedLink> links = store->fetchLinks();
        QCOMPARE(links.size(), 2);
        // The list is newest first, so the later save, with the higher id, comes first. The two
        // records compare unequal even though their text is equal.
        QVERIFY(links[0].id > links[1].id);
        QVERIFY(links[0] != links[1]);
        QVERIFY(*links[0].date() >= *links[1].date());
        QVERIFY(*links[1].date() >= before && *links[0].date() <= QDateTime::currentDateTimeUtc());
        QCOMPARE(links[0].date()->timeSpec(), Qt::UTC);
        QVERIFY(!store->hasPendingChanges());
    }

    void restartKeepsRecordsAndDates()
    {
        QList<SubmittedLink> saved;
        {
            auto store = openStore();
            // "%2520" checks that the text is stored exactly as given, with no percent decoding on
            // the way in or out.
            for (const char *link : {"https://a.com/1", "https://youtu.be/abc", "https://a.com/%2520"})
                store->saveLink(QString::fromUtf8(link));
            saved = store->fetchLinks();
        }
        // The temporary store is destroyed only after fetchLinks returns. The ids and the
        // millisecond dates must survive the reopen.
        const QList<SubmittedLink> reopened = openStore()->fetchLinks();
        QCOMPARE(linkTexts(reopened),
                 QStringList({"https://a.com/%2520", "https://youtu.be/abc", "https://a.com/1"}));
        for (qsizetype i = 0; i < saved.size(); ++i) {
            QCOMPARE(reopened[i].id, saved[i].id);
            QCOMPARE(reopened[i].date(), saved[i].date()); // to the millisecond
        }
    }

    void deleteKeepsOrder()
    {
        auto store = openStore();
        for (const char *link : {"https://a.com/1", "https://a.com/2", "https://a.com/3"})
            store->saveLink(QString::fromUtf8(link));
        QSignalSpy changed(store.get(), &LinkStore::linksChanged);
        store->deleteLink(store->fetchLinks().at(1));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(linkTexts(store->fetchLinks()), QStringList({"https://a.com/3", "https://a.com/1"}));
        // The store is destroyed before reopening, so the list below comes from the file alone.
        store.reset();
        QCOMPARE(linkTexts(openStore()->fetchLinks()), QStringList({"https://a.com/3", "https://a.com/1"}));
    }

    void undatedRecordsLast()
    {
        // The store is opened and closed at once so the table exists for the raw inserts.
        openStore().reset(); // creates the table
        OtherConnection other(m_path);
        QVERIFY(
            other.exec("INSERT INTO SubmittedLink (originalUrl, date) VALUES ('https://undated.com', NULL);"
                       "INSERT INTO SubmittedLink (originalUrl, date) VALUES (NULL, 1000);"));
        auto store = openStore();
        store->saveLink(QStringLiteral("https://new.com"));
        const QList<SubmittedLink> links = store->fetchLinks();
        QCOMPARE(linkTexts(links), QStringList({"https://new.com", "<none>", "https://undated.com"}));
        QCOMPARE(links[1].date(), QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC));
        QVERIFY(!links[2].date().has_value());
    }

    // Read in pages, the list is the one a single fetch gives, also while changes are held in memory.
    void pagesMakeUpTheWholeList_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<QString>("held"); // a change that could not be written yet
        // Four page sizes times three held changes make twelve rows. A size of 1 reads one record
        // per page, 6 matches the base row count, and 50 reads everything in one page.
        for (const int size : {1, 3, 6, 50}) {
            for (const char *held : {"nothing", "a save", "a delete"})
                QTest::addRow("pages of %d, %s held", size, held) << size << QString::fromLatin1(held);
        }
    }

    void pagesMakeUpTheWholeList()
    {
        QFETCH(int, pageSize);
        QFETCH(QString, held);
        openStore().reset(); // creates the table
        OtherConnection other(m_path);
        // Two rows share the date 2000 and two are undated, so pages can only join up if ties are
        // always broken in the same order.
        QVERIFY(other.exec("INSERT INTO SubmittedLink (originalUrl, date) VALUES"
                           " ('https://undated.com/1', NULL), ('https://a.com/1', 1000),"
                           " ('https://undated.com/2', NULL), ('https://a.com/2', 3000),"
                           " ('https://a.com/3', 2000), ('https://a.com/4', 2000);"));
        auto store = openStore();
        // Taking the write lock here makes the save or delete below stay pending in memory.
        QVERIFY(other.exec("BEGIN IMMEDIATE"));
        if (held == QLatin1String("a save"))
            store->saveLink(QStringLiteral("https://held.com"));
        else if (held == QLatin1String("a delete"))
            store->deleteLink(store->fetchLinks().at(2));
        QCOMPARE(store->hasPendingChanges(), held != QLatin1String("nothing"));

        QList<SubmittedLink> paged;
        // The offset is the number of records collected so far, and the loop stops at the first
        // empty page.
        for (QList<SubmittedLink> page; page = store->fetchLinks(paged.size(), pageSize), !page.isEmpty();) {
            QVERIFY(page.size() <= pageSize);
            paged += page;
        }
        const QList<SubmittedLink> whole = store->fetchLinks();
        // There are six base rows, one more with a held save and one fewer with a held delete.
        QCOMPARE(whole.size(), held == QLatin1String("a save")     ? 7
                               : held == QLatin1String("a delete") ? 5
                                                                   : 6);
        QCOMPARE(paged, whole); // same records (by identity) in the same order
        QCOMPARE(linkTexts(paged), linkTexts(whole));
        // Releases the lock so the store can write its pending change when it is destroyed.
        QVERIFY(other.exec("ROLLBACK"));
    }

    // Another connection holds the write lock: the save fails, stays visible, and the next one writes both.
    void failedSaveStaysPendingUntilNextSave()
    {
        auto store = openStore();
        store->saveLink(QStringLiteral("https://a.com/first"));
        OtherConnection other(m_path);
        QVERIFY(other.exec("BEGIN IMMEDIATE"));
        store->saveLink(QStringLiteral("https://a.com/second"));
        QVERIFY(store->hasPendingChanges());
        QList<SubmittedLink> links = store->fetchLinks();
        QCOMPARE(linkTexts(links), QStringList({"https://a.com/second", "https://a.com/first"}));
        // The held record already appears, newest first, but with a negative id.
        QVERIFY(links[0].id < 0); // provisional until written
        QVERIFY(other.exec("ROLLBACK"));

        // With the lock free, this save also writes the held "second". The real ids then rise in
        // save order.
        store->saveLink(QStringLiteral("https://a.com/third"));
        QVERIFY(!store->hasPendingChanges());
        links = store->fetchLinks();
        QCOMPARE(linkTexts(links),
                 QStringList({"https://a.com/third", "https://a.com/second", "https://a.com/first"}));
        QVERIFY(links[1].id > links[2].id && links[0].id > links[1].id);
        store.reset();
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
        QCOMPARE(linkTexts(openStore()->fetchLinks()).size(), 2); // not written yet
        QVERIFY(other.exec("ROLLBACK"));
        // Writing the later save also carries out the held delete.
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
        // The record is captured while it still has its provisional id. Deleting by this copy must
        // reach the same row whether or not the write has since given it a real id.
        const SubmittedLink pending = store->fetchLinks().first();
        if (writtenBeforeDelete) {
            QVERIFY(other.exec("ROLLBACK"));
            store->saveLink(QStringLiteral("https://a.com/other"));
            QVERIFY(!store->hasPendingChanges());
        }
        store->deleteLink(pending);
        if (!writtenBeforeDelete) {
            QVERIFY(other.exec("ROLLBACK"));
            store->saveLink(QStringLiteral("https://a.com/other"));
        }
        QVERIFY(!store->hasPendingChanges());
        // In both rows only "other" reaches the file. The deleted record was either never written
        // or was removed after it was written.
        QCOMPARE(linkTexts(openStore()->fetchLinks()), QStringList({"https://a.com/other"}));
    }

    // Another process writes for a moment: a save with the default wait gets the lock and is on disk.
    void saveWaitsForAWriteLock()
    {
        // Built directly rather than through openStore, so it uses the constructor's default wait.
        LinkStore store(m_path);
        std::promise<void> locked;
        // The thread holds the write lock for about 300 ms. The promise makes saveLink start only
        // after the lock is taken, so the save has to wait rather than fail.
        std::thread writer([&, path = m_path] {
            OtherConnection other(path);
            other.exec("BEGIN IMMEDIATE");
            other.exec("INSERT INTO SubmittedLink (originalUrl, date) VALUES ('https://a.com/other', 1)");
            locked.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300)); // holds the lock, as a writer would
            other.exec("COMMIT");
        });
        locked.get_future().wait();
        store.saveLink(QStringLiteral("https://a.com/mine"));
        writer.join();
        QVERIFY(!store.hasPendingChanges());
        QVERIFY(store.lastWriteError().isEmpty());
        // "other" is dated 1 ms, so the save made now is listed first.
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

    // Each row writes the held link a different way: on demand, through aboutToQuit when the event
    // loop quits, or when the store is destroyed.
    void unwrittenLinkIsReportedAndWrittenLater()
    {
        QFETCH(QString, when);
        auto store = openStore();
        {
            OtherConnection other(m_path);
            QVERIFY(other.exec("BEGIN IMMEDIATE"));
            store->saveLink(QStringLiteral("https://a.com/held"));
            QCOMPARE(store->unwrittenLinkCount(), 1);
            // While the lock is held, the write fails with SQLite's message and the link stays
            // counted as unwritten.
            QVERIFY(!store->writePendingChanges());
            QCOMPARE(store->lastWriteError(), QStringLiteral("database is locked"));
            QCOMPARE(store->unwrittenLinkCount(), 1);
        }
        if (when == QLatin1String("on demand")) {
            QVERIFY(store->writePendingChanges());
            QCOMPARE(store->unwrittenLinkCount(), 0);
            QVERIFY(store->lastWriteError().isEmpty());
        } else if (when == QLatin1String("quit")) {
            // The zero-delay timer quits the loop right after it starts. exec returns once
            // aboutToQuit has let the store write.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            QCoreApplication::exec(); // returns with aboutToQuit
            QCOMPARE(linkTexts(openStore()->fetchLinks()), QStringList({"https://a.com/held"}));
        }
        // Only the "destroyed" row still has something pending at this point, and the reset below
        // writes it.
        QCOMPARE(store->hasPendingChanges(), when == QLatin1String("destroyed"));
        store.reset();
        QCOMPARE(linkTexts(openStore()->fetchLinks()), QStringList({"https://a.com/held"}));
    }

    // A caller that has reported a link as not stored forgets it: the end writes nothing behind that report.
    void discardedLinkIsNeverWritten()
    {
        auto store = openStore();
        {
            OtherConnection other(m_path);
            QVERIFY(other.exec("BEGIN IMMEDIATE"));
            store->saveLink(QStringLiteral("https://a.com/reported"));
            QVERIFY(!store->writePendingChanges());
            // Dropping the pending link means that the destructor below has nothing to write.
            store->discardPendingChanges();
        }
        QVERIFY(!store->hasPendingChanges());
        store.reset();
        QCOMPARE(linkTexts(openStore()->fetchLinks()), QStringList());
    }

    // A store damaged in its middle reads as a failure with SQLite's reason, never as an empty list.
    void damagedStoreFailsToRead()
    {
        // The damaged file still opens without an error. The damage only shows once records are
        // read.
        QVERIFY(writeDamagedStore(m_path));

        auto store = openStore();
        QCOMPARE(store->openError(), QString());
        // Declares the warning as expected; the test fails if fetchLinks does not emit it.
        QTest::ignoreMessage(QtWarningMsg, "Link store: the links could not be read (database disk image is "
                                           "malformed)");
        QCOMPARE(store->fetchLinks(), QList<SubmittedLink>());
        // The read error is what tells this empty result apart from a store that simply has no
        // records.
        QCOMPARE(store->lastReadError(), QStringLiteral("database disk image is malformed"));
    }
};

// Runs with a QCoreApplication and no GUI, which gives the quit row an event loop and an
// aboutToQuit signal.
QTEST_GUILESS_MAIN(TestLinkStore)
#include "tst_linkstore.moc"
