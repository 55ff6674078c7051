#include "StoreTesting.h"
#include "saving/store/LinkStore.h"

#include <QDir>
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
