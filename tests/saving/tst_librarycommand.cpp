/*
 * Checks the `quillet library` command end to end by running the built binary in a child process
 * whose QUILLET_DATA_DIR points at a fresh temporary folder, then inspecting its exit code,
 * standard output and standard error. The listing test seeds Model.sqlite through CoreDataManager
 * and then adds an undated row with raw SQLite. It compares the printed tab-separated lines
 * against what fetchLinks returned. The other tests cover a store that cannot be opened and a call
 * with an extra argument.
 */
#include "saving/CoreDataManager.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {

// Result of one child run; exitCode stays -1 when the process timed out or did not exit normally.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// `quillet library` in a child process on the given data folder.
Run runLibrary(const QString &dataDir)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLET_DATA_DIR"), dataDir);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUILLET_BINARY), {QStringLiteral("library")});
    // A timeout returns the default Run, so its exitCode of -1 fails the later exit-code checks.
    if (!process.waitForFinished(30000))
        return {};
    return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               process.readAllStandardOutput(), process.readAllStandardError()};
}

} // namespace

class TestLibraryCommand final : public QObject
{
    Q_OBJECT

private slots:
    void printsNewestFirstWithUtcDates()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Model.sqlite"));
        QList<SubmittedLink> links;
        {
            // The store lives only in this block, so it is destroyed before raw SQLite and the
            // child process open the same file.
            CoreDataManager store(path);
            store.saveLink(QStringLiteral("https://a.com/older"));
            // The query string and percent escape check that the URL is printed exactly as stored.
            store.saveLink(QStringLiteral("https://a.com/newer?x=1&y=%20"));
            links = store.fetchLinks();
        }
        sqlite3 *other = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &other);
        // A row with a NULL date, written without the store, must print as an empty date field
        // followed by the tab and URL.
        QCOMPARE(
            sqlite3_exec(other,
                         "INSERT INTO SubmittedLink (originalUrl, date) VALUES ('https://undated.com', NULL)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(other);

        const Run run = runLibrary(dir.path());
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> lines = run.out.split('\n');
        // Three records plus the empty piece after the final newline give four parts.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[3], QByteArray()); // every line ends with a line break
        // A four-digit year, three millisecond digits and a trailing Z, so dates must be printed
        // in UTC with milliseconds.
        const QRegularExpression utc(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"));
        for (int i = 0; i < 2; ++i) {
            const QList<QByteArray> fields = lines[i].split('\t');
            QCOMPARE(fields.size(), 2);
            QVERIFY2(utc.match(QString::fromLatin1(fields[0])).hasMatch(), fields[0].constData());
            // Parsing the printed date back must give the stored date exactly, so milliseconds
            // have to survive the round trip.
            QCOMPARE(QDateTime::fromString(QString::fromLatin1(fields[0]), Qt::ISODateWithMs),
                     *links[i].date);
            QCOMPARE(QString::fromUtf8(fields[1]), *links[i].originalUrl);
        }
        QCOMPARE(lines[2], QByteArray("\thttps://undated.com"));
    }

    // A store that cannot be opened stops the command with the load error, and the file stays as it was.
    void unopenableStoreStops_data()
    {
        QTest::addColumn<bool>("directory");
        QTest::addRow("garbage file") << false;
        QTest::addRow("directory") << true;
    }

    void unopenableStoreStops()
    {
        QFETCH(bool, directory);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Model.sqlite"));
        QByteArray garbage;
        // A fixed, repeatable byte pattern, so the file can be compared byte for byte after the
        // run.
        for (int i = 0; i < 4096; ++i)
            garbage.append(char((i * 37 + 11) % 256));
        if (directory) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(garbage) == garbage.size());
        }

        const Run run = runLibrary(dir.path());
        QCOMPARE(run.exitCode, 1);
        // 24 is one more than the prefix's 23 characters, so some error text must follow the
        // prefix.
        QVERIFY2(run.err.startsWith("Core Data load failed: ") && run.err.size() > 24, run.err.constData());
        QCOMPARE(run.out, QByteArray());
        // Exactly one entry means the failed open left no side files next to the store.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList({"Model.sqlite"}));
        if (!directory) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), garbage);
        }
    }

    void wrongUsage()
    {
        QProcess process;
        // Runs without a data-folder override; exit code 2 marks a usage error, with nothing
        // written to standard output.
        process.start(QStringLiteral(QUILLET_BINARY), {QStringLiteral("library"), QStringLiteral("extra")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 2);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestLibraryCommand)
#include "tst_librarycommand.moc"
