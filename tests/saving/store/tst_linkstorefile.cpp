#include "StoreTesting.h"
#include "saving/store/LinkStore.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

using namespace StoreTesting;

namespace {

// The permission bits of a file or folder, or -1 when it is not there.
int modeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Sets the process umask for one scope.
class Umask final
{
public:
    explicit Umask(mode_t mask) : m_previous(::umask(mask)) {}
    ~Umask() { ::umask(m_previous); }
    Q_DISABLE_COPY_MOVE(Umask)

private:
    mode_t m_previous;
};

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names of the table's columns, the triggers and the version, as another connection sees them.
QByteArray schemaOf(const QString &path)
{
    OtherConnection check(path);
    return check.text("SELECT group_concat(name) FROM pragma_table_info('SubmittedLink')") + " | " +
           check.text("SELECT group_concat(name) FROM sqlite_master WHERE type IN ('trigger', 'index')") +
           " | " + check.text("PRAGMA user_version");
}

} // namespace

// The store's file: private modes, the move from the first schema, ids that never come back.
class TestLinkStoreFile final : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;

    std::unique_ptr<LinkStore> openStore() { return openWithoutWaiting(m_path); }

private slots:
    void init() { m_path = storePathForCurrentTest(m_dir); }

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
        const Umask permissive(0);
        const QString outer = m_dir.filePath(QStringLiteral("private-%1").arg(QTest::currentDataTag()));
        const QString inner = outer + QStringLiteral("/data");
        const QString path = inner + QStringLiteral("/Model.sqlite");
        if (fileExisted) {
            QVERIFY(QDir().mkpath(inner));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        }
        LinkStore store(path, 0);
        store.saveLink(QStringLiteral("https://a.com/x"));
        if (!fileExisted) {
            QCOMPARE(modeOf(outer), 0700);
            QCOMPARE(modeOf(inner), 0700);
        }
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
        QCOMPARE(ids, QList<qint64>({2, 5, 1, 7}));
        QCOMPARE(links[0].date(), QDateTime::fromMSecsSinceEpoch(3000, Qt::UTC));
        QCOMPARE(links[1].date(), QDateTime::fromMSecsSinceEpoch(2000, Qt::UTC));
        QCOMPARE(links[2].date(), QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC));
        QVERIFY(!links[3].date());

        store->deleteLink(links[3]); // the highest id
        store->saveLink(QStringLiteral("https://a.com/new"));
        QCOMPARE(store->fetchLinks().first().id, 8);
        store.reset();

        OtherConnection check(m_path);
        QVERIFY(check.text("SELECT sql FROM sqlite_master WHERE name = 'SubmittedLink'")
                    .contains("AUTOINCREMENT"));
        QCOMPARE(check.text("SELECT count(*) FROM sqlite_master WHERE name = 'SubmittedLink_date'"), "1");
        QCOMPARE(check.text("PRAGMA integrity_check"), "ok");
        QCOMPARE(linkTexts(openStore()->fetchLinks()),
                 QStringList({"https://a.com/new", "https://a.com/2", "<none>", "https://a.com/1"}));
    }

    // A file that is not a store of this app, or not one of a version it knows, is looked at without being
    // changed: not its bytes (journal mode in the header included), not its mode, and no -wal or -shm file
    // is made beside it.
    void fileThatIsNoStoreIsLeftAsFound_data()
    {
        QTest::addColumn<QByteArray>("sql"); // empty: a text file
        QTest::addColumn<QString>("reason");
        QTest::addRow("text") << QByteArray() << "file is not a database";
        QTest::addRow("another program's database")
            << QByteArray("CREATE TABLE Notes (id INTEGER PRIMARY KEY, body TEXT);"
                          "INSERT INTO Notes (body) VALUES ('mine');")
            << "the file is not a Quillet library";
        QTest::addRow("a links table of another shape")
            << QByteArray("CREATE TABLE SubmittedLink (id INTEGER PRIMARY KEY, url TEXT);")
            << "the file is not a Quillet library";
        QTest::addRow("a later version without the columns this one reads")
            << QByteArray("CREATE TABLE SubmittedLink (id INTEGER PRIMARY KEY, address TEXT, at INTEGER);"
                          "PRAGMA user_version = 7;")
            << "the library was made by a newer version of Quillet";
    }

    void fileThatIsNoStoreIsLeftAsFound()
    {
        QFETCH(QByteArray, sql);
        QFETCH(QString, reason);
        if (sql.isEmpty()) {
            QFile text(m_path);
            QVERIFY(text.open(QIODevice::WriteOnly) && text.write("Links:\nhttps://a.com/x\n") > 0);
        } else {
            OtherConnection other(m_path); // rollback journal: header bytes 18 and 19 are 1
            QVERIFY(other.exec(sql.constData()));
        }
        QVERIFY(::chmod(QFile::encodeName(m_path).constData(), 0644) == 0);
        const QByteArray before = contentOf(m_path);

        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Core Data load failed: " + reason));
        LinkStore store(m_path, 0);
        QCOMPARE(store.openError(), reason);
        QVERIFY(!store.saveLink(QStringLiteral("https://a.com/new")));
        QVERIFY(store.fetchLinks().isEmpty());
        QCOMPARE(store.lastReadError(), reason);

        QCOMPARE(contentOf(m_path), before);
        QCOMPARE(modeOf(m_path), 0644);
        QVERIFY(!QFileInfo::exists(m_path + "-wal"));
        QVERIFY(!QFileInfo::exists(m_path + "-shm"));
    }

    // A store a later version wrote, with columns, a trigger and a version of its own: this build lists and
    // adds records where its columns are all a record needs, and changes nothing of the schema.
    void laterVersionsStoreKeepsItsSchema_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<bool>("takesLinks");
        QTest::addRow("columns that may stay empty") << QByteArray("title TEXT") << true;
        QTest::addRow("a column every record must fill") << QByteArray("title TEXT NOT NULL") << false;
    }

    void laterVersionsStoreKeepsItsSchema()
    {
        QFETCH(QByteArray, title);
        QFETCH(bool, takesLinks);
        {
            OtherConnection later(m_path);
            QVERIFY(later.exec(
                "CREATE TABLE SubmittedLink (id INTEGER PRIMARY KEY, originalUrl TEXT, date INTEGER, " +
                title +
                ", thumbnail BLOB, favourite INTEGER DEFAULT 0);"
                "CREATE TABLE Favourites (linkId INTEGER);"
                "CREATE TRIGGER SubmittedLink_favourite AFTER DELETE ON SubmittedLink"
                " BEGIN DELETE FROM Favourites WHERE linkId = old.id; END;"
                "INSERT INTO SubmittedLink (originalUrl, date, title) VALUES ('https://a.com/old', 1000, "
                "'Old');"
                "PRAGMA user_version = 7;"));
        }
        const QByteArray schema = schemaOf(m_path);
        QCOMPARE(schema,
                 QByteArray("id,originalUrl,date,title,thumbnail,favourite | SubmittedLink_favourite | 7"));
        const QByteArray before = contentOf(m_path);
        {
            LinkStore store(m_path, 0);
            QCOMPARE(store.openError(), QString());
            QVERIFY(store.saveLink(QStringLiteral("https://a.com/new")));
            QCOMPARE(store.hasPendingChanges(), !takesLinks);
            if (!takesLinks)
                QVERIFY2(store.lastWriteError().contains("newer version"),
                         qPrintable(store.lastWriteError()));
            QCOMPARE(linkTexts(store.fetchLinks()), QStringList({"https://a.com/new", "https://a.com/old"}));
            store.discardPendingChanges();
        }
        QCOMPARE(schemaOf(m_path), schema);
        OtherConnection check(m_path);
        QCOMPARE(check.text("SELECT group_concat(originalUrl) FROM SubmittedLink"),
                 takesLinks ? QByteArray("https://a.com/old,https://a.com/new")
                            : QByteArray("https://a.com/old"));
        if (!takesLinks)
            QCOMPARE(contentOf(m_path), before);
    }

    // The move to lasting ids drops the old table: it is left out where that table holds more than the
    // three columns, or carries a trigger or an index the move would lose. The first schema still works.
    void firstSchemaWithMoreThanItsOwnIsNotMoved()
    {
        {
            OtherConnection old(m_path);
            QVERIFY(old.exec("CREATE TABLE SubmittedLink (id INTEGER PRIMARY KEY, originalUrl TEXT, date "
                             "INTEGER, title TEXT);"
                             "CREATE INDEX SubmittedLink_title ON SubmittedLink (title);"
                             "INSERT INTO SubmittedLink VALUES (1, 'https://a.com/1', 1000, 'One');"));
        }
        {
            auto store = openStore();
            QCOMPARE(store->openError(), QString());
            store->saveLink(QStringLiteral("https://a.com/2"));
            QCOMPARE(linkTexts(store->fetchLinks()), QStringList({"https://a.com/2", "https://a.com/1"}));
        }
        QCOMPARE(schemaOf(m_path),
                 QByteArray("id,originalUrl,date,title | SubmittedLink_title,SubmittedLink_date | 1"));
        OtherConnection check(m_path);
        QCOMPARE(check.text("SELECT title FROM SubmittedLink WHERE id = 1"), "One");
    }

    // An unreadable file is renamed aside, never deleted, and an empty store takes its place.
    void startingANewStoreKeepsTheOldFileAside()
    {
        QFile text(m_path);
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a store") > 0);
        text.close();
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Core Data load failed: "));
        LinkStore store(m_path, 0);
        QVERIFY(!store.openError().isEmpty());
        QSignalSpy changed(&store, &LinkStore::linksChanged);

        QCOMPARE(store.startNew(), QString());
        QCOMPARE(store.openError(), QString());
        QCOMPARE(changed.size(), 1);
        QVERIFY(store.saveLink(QStringLiteral("https://a.com/after")));
        QCOMPARE(linkTexts(store.fetchLinks()), QStringList({"https://a.com/after"}));
        QCOMPARE(store.lastReadError(), QString());

        const QFileInfo file(m_path);
        const QStringList aside = file.dir().entryList({file.fileName() + ".unreadable-*"}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY2(QRegularExpression("\\.unreadable-\\d{8}T\\d{6}Z$").match(aside.first()).hasMatch(),
                 qPrintable(aside.first()));
        QCOMPARE(contentOf(file.dir().filePath(aside.first())), QByteArray("not a store"));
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
        const SubmittedLink newest = store->fetchLinks().first();
        store->deleteLink(newest);
        if (reopen)
            store = openStore();
        store->saveLink(QStringLiteral("https://a.com/new"));
        const SubmittedLink added = store->fetchLinks().first();
        QCOMPARE(*added.originalUrl, QStringLiteral("https://a.com/new"));
        QVERIFY2(added.id > newest.id,
                 qPrintable(QStringLiteral("%1 after %2").arg(added.id).arg(newest.id)));
    }
};

QTEST_GUILESS_MAIN(TestLinkStoreFile)
#include "tst_linkstorefile.moc"
