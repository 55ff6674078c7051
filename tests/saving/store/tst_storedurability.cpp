/*
 * Starts the program named by SAVE_LOOP_BINARY on a fresh SQLite path and reads the count of
 * committed saves it prints, one per line. Once it reports at least 40, the test kills it and
 * opens the store directly. It checks that SQLite's integrity check says "ok" and that every link
 * numbered 1 through the last reported count is in SubmittedLink. Both the readyRead handler and
 * the final read of leftover output feed `committed`, so a count printed just before the kill is
 * still counted.
 */
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

// A process saving links in a loop is killed (SIGKILL) mid-loop: every save it reported as committed is in
// the store, and the store is sound.
class TestStoreDurability final : public QObject
{
    Q_OBJECT

private slots:
    void killedMidLoopLosesNoCommittedSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Model.sqlite"));
        QProcess saver;
        qint64 committed = 0;
        // The last non-empty complete line read wins, so `committed` holds the most recent count
        // the saver printed.
        connect(&saver, &QProcess::readyReadStandardOutput, this, [&] {
            while (saver.canReadLine()) {
                const QByteArray line = saver.readLine().trimmed();
                if (!line.isEmpty())
                    committed = line.toLongLong();
            }
        });
        saver.start(QStringLiteral(SAVE_LOOP_BINARY), {path});
        QVERIFY(saver.waitForStarted());
        // QTRY spins the event loop while polling, which is what lets readyReadStandardOutput
        // deliver lines; it allows up to 60 s to reach 40 saves.
        QTRY_VERIFY_WITH_TIMEOUT(committed >= 40, 60000);
        // The kill lands while the loop is still saving, so a save may be cut off partway through
        // its write.
        saver.kill();
        QVERIFY(saver.waitForFinished());
        // CrashExit confirms the process died from the kill rather than finishing on its own.
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);
        // Output still buffered after the last readyRead is read here. If the handler saw 57 and
        // "58\n" is left, this gives 58. If nothing is left, split gives one empty entry, which
        // converts to 0, and qMax keeps 57.
        committed = qMax(committed, saver.readAllStandardOutput().trimmed().split('\n').last().toLongLong());

        sqlite3 *database = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &database), SQLITE_OK);
        sqlite3_stmt *check = nullptr;
        sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &check, nullptr);
        QCOMPARE(sqlite3_step(check), SQLITE_ROW);
        // integrity_check returns a single row reading "ok" when it finds no problems.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(check, 0))), QByteArray("ok"));
        sqlite3_finalize(check);

        QSet<QByteArray> stored;
        sqlite3_stmt *select = nullptr;
        sqlite3_prepare_v2(database, "SELECT originalUrl FROM SubmittedLink", -1, &select, nullptr);
        while (sqlite3_step(select) == SQLITE_ROW)
            stored.insert(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(select, 0))));
        sqlite3_finalize(select);
        sqlite3_close(database);

        // The store may hold more rows than `committed`, because a save can reach disk before its
        // count is read.
        QVERIFY(stored.size() >= committed);
        // Each committed save i must be the link ending in i; the failure message names the
        // missing number.
        for (qint64 i = 1; i <= committed; ++i)
            QVERIFY2(stored.contains("https://example.com/video/" + QByteArray::number(i)),
                     QByteArray::number(i));
    }
};

QTEST_GUILESS_MAIN(TestStoreDurability)
#include "tst_storedurability.moc"
