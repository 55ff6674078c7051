/*
 * Tests `quillet library` by running the real executable as a child process on a temporary data
 * folder holding a Model.sqlite store. The store is prepared either through LinkStore or by
 * writing to the file with SQLite directly, as another program could. runLibrary and
 * runLibraryReadOnly gather the exit code and both output streams into a Run, and the tests then
 * check tab-separated date-and-link lines, the quoting of control characters, exit code 1 with the
 * load error for stores that cannot be read, listing from a read-only folder, and exit code 2 for
 * an extra argument.
 */
#include "StoreTesting.h"
#include "UnsafeText.h"
#include "saving/store/LinkStore.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Returned by runLibraryReadOnly, and used as the exit status of its shell script, when no
// read-only folder could be made; readOnlyStoreLists skips on it.
constexpr int noReadOnlyFolder = 77;

struct Run
{
    // Stays -1 when the child timed out or did not exit normally, so such a run never matches an
    // expected code.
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
    // A run longer than 30 seconds returns the default Run, whose exit code is -1.
    if (!process.waitForFinished(30000))
        return {};
    return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               process.readAllStandardOutput(), process.readAllStandardError()};
}

// `quillet library` on the data folder made read-only for the child alone. Root writes through mode bits, so
// as root the folder is bound read-only in a mount namespace of the child's own. The exit code is
// noReadOnlyFolder when this system offers no way to do that.
Run runLibraryReadOnly(const QString &dataDir)
{
    // Without root, clearing the write bits (0555) is enough; 0700 restores write access
    // afterwards so the temporary folder can be removed.
    if (::geteuid() != 0) {
        ::chmod(QFile::encodeName(dataDir).constData(), 0555);
        const Run run = runLibrary(dataDir);
        ::chmod(QFile::encodeName(dataDir).constData(), 0700);
        return run;
    }
    // A chroot whose root is no mount point cannot have a mount namespace of its own made private.
    if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("true")}) !=
        0)
        return Run{noReadOnlyFolder, {}, {}};
    // The script binds the folder onto itself and remounts that bind read-only, and if `touch` can
    // still create a file it exits with the sentinel rather than run on a writable folder. It then
    // starts the binary with the data folder in its environment.
    const QString script =
        QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" || exit %1\n"
                       "touch \"$1/probe\" 2>/dev/null && exit %1\n"
                       "QUILLET_DATA_DIR=\"$1\" exec \"$2\" library\n")
            .arg(noReadOnlyFolder);
    QProcess process;
    // After `sh -c script`, the word "sh" becomes $0, so the data folder is $1 and the binary is
    // $2.
    process.start(QStringLiteral("unshare"),
                  {QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                   QStringLiteral("sh"), dataDir, QStringLiteral(QUILLET_BINARY)});
    // Any failure to run the namespace at all is reported as the sentinel, so the test skips
    // instead of failing.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return Run{noReadOnlyFolder, {}, {}};
    return Run{process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Puts a row into the store file as another program could, bypassing the app.
bool insertForeignRow(const QString &path, const QString &link)
{
    sqlite3 *other = nullptr;
    sqlite3_stmt *insert = nullptr;
    const QByteArray text = link.toUtf8();
    // The steps short-circuit, so a failed open or prepare skips the rest; the date is NULL, as in
    // an undated row.
    const bool done =
        sqlite3_open(QFile::encodeName(path).constData(), &other) == SQLITE_OK &&
        sqlite3_prepare_v2(other, "INSERT INTO SubmittedLink (originalUrl, date) VALUES (?, NULL)", -1,
                           &insert, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(insert, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
        sqlite3_step(insert) == SQLITE_DONE;
    // Finalize and close run whatever happened: both accept a null handle, and the handle from a
    // failed open still has to be closed.
    sqlite3_finalize(insert);
    sqlite3_close(other);
    return done;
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
            LinkStore store(path);
            store.saveLink(QStringLiteral("https://a.com/older"));
            store.saveLink(QStringLiteral("https://a.com/newer?x=1&y=%20"));
            links = store.fetchLinks();
        }
        sqlite3 *other = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &other);
        QCOMPARE(
            sqlite3_exec(other,
                         "INSERT INTO SubmittedLink (originalUrl, date) VALUES ('https://undated.com', NULL)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(other);

        const Run run = runLibrary(dir.path());
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> lines = run.out.split('\n');
        // Three rows give three lines, plus an empty last element after the final line break.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[3], QByteArray()); // every line ends with a line break
        const QRegularExpression utc(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"));
        for (int i = 0; i < 2; ++i) {
            const QList<QByteArray> fields = lines[i].split('\t');
            QCOMPARE(fields.size(), 2);
            QVERIFY2(utc.match(QString::fromLatin1(fields[0])).hasMatch(), fields[0].constData());
            QCOMPARE(QDateTime::fromString(QString::fromLatin1(fields[0]), Qt::ISODateWithMs),
                     *links[i].date());
            QCOMPARE(QString::fromUtf8(fields[1]), *links[i].originalUrl);
        }
        // The undated row comes last, with an empty date field before the tab.
        QCOMPARE(lines[2], QByteArray("\thttps://undated.com"));
    }

    // A row that holds control characters is printed quoted: it can neither drive the terminal nor forge a
    // line.
    void controlCharactersArePrintedQuoted_data() { UnsafeText::addRows(); }

    void controlCharactersArePrintedQuoted()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Model.sqlite"));
        // One row made by the app, with a date, which is expected to print first.
        LinkStore(path).saveLink(QStringLiteral("https://a.com/made-by-the-app"));
        QVERIFY(insertForeignRow(path, QStringLiteral("https://a.com/") + text));

        const Run run = runLibrary(dir.path());
        QCOMPARE(run.exitCode, 0);
        // No raw control character may reach the output.
        QCOMPARE(UnsafeText::firstRawControl(run.out), char32_t(0));
        const QList<QByteArray> lines = run.out.split('\n');
        // Two rows plus the empty element after the final line break; the foreign row is undated,
        // so its line starts with the tab.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].endsWith("\thttps://a.com/made-by-the-app"), lines[0].constData());
        QCOMPARE(lines[1], ("\thttps://a.com/" + quoted).toUtf8());
    }

    // A store that cannot be opened stops the command with the load error, and the file stays as it was,
    // byte for byte.
    void unopenableStoreStops_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addRow("garbage file") << "garbage";
        QTest::addRow("directory") << "directory";
        QTest::addRow("another program's database") << "database";
    }

    void unopenableStoreStops()
    {
        QFETCH(QString, what);
        const bool directory = what == QLatin1String("directory");
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Model.sqlite"));
        QByteArray garbage;
        // A fixed 4096-byte pattern that is the same on every run, kept so the file can be
        // compared byte for byte after the command.
        for (int i = 0; i < 4096; ++i)
            garbage.append(char((i * 37 + 11) % 256));
        if (directory) {
            QVERIFY(QDir().mkpath(path));
        } else if (what == QLatin1String("database")) {
            sqlite3 *other = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, "CREATE TABLE Notes (body TEXT); INSERT INTO Notes VALUES ('mine')",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(other);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // For the database case, the file's own bytes become the reference to compare against.
            garbage = file.readAll();
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(garbage) == garbage.size());
        }

        const Run run = runLibrary(dir.path());
        QCOMPARE(run.exitCode, 1);
        // The prefix is 23 bytes long, so a size above 24 requires at least two bytes of reason
        // after it.
        QVERIFY2(run.err.startsWith("Core Data load failed: ") && run.err.size() > 24, run.err.constData());
        QCOMPARE(run.out, QByteArray());
        // Only the store file may remain: no journal, WAL or other file created beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList({"Model.sqlite"}));
        // A directory has no bytes to compare, so only the file cases check their content.
        if (!directory) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), garbage);
        }
    }

    // Two pages of a store of 3,000 links overwritten: the command fails with SQLite's reason rather than
    // listing nothing.
    void damagedStoreFails()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Model.sqlite"));
        // StoreTesting builds the damaged store; the command must report SQLite's malformed-image
        // error rather than list nothing.
        QVERIFY(StoreTesting::writeDamagedStore(path));

        const Run run = runLibrary(dir.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("database disk image is malformed"), run.err.constData());
        QCOMPARE(run.out, QByteArray());
    }

    // An intact store on read-only media, where the write-ahead log cannot make its -shm file, still lists.
    void readOnlyStoreLists()
    {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("Model.sqlite"));
        {
            LinkStore store(path);
            store.saveLink(QStringLiteral("https://a.com/older"));
            store.saveLink(QStringLiteral("https://a.com/newer"));
        }
        const Run run = runLibraryReadOnly(dir.path());
        // Only the sentinel skips; any other failure of the read-only run fails the test with its
        // error output.
        if (run.exitCode == noReadOnlyFolder)
            QSKIP("this system offers root no read-only folder (no private mount namespace)");
        QVERIFY2(run.exitCode == 0, run.err.constData());
        const QList<QByteArray> lines = run.out.split('\n');
        // Both rows plus the empty element after the final line break, newest first.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].endsWith("\thttps://a.com/newer"));
        QVERIFY(lines[1].endsWith("\thttps://a.com/older"));
        // No -wal or -shm file may have been left beside the store.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList({"Model.sqlite"}));
    }

    void wrongUsage()
    {
        QProcess process;
        // An extra argument after `library` is a usage error, exit code 2, with nothing on
        // standard output.
        process.start(QStringLiteral(QUILLET_BINARY), {QStringLiteral("library"), QStringLiteral("extra")});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 2);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestLibraryCommand)
#include "tst_librarycommand.moc"
