// The library over a store file that cannot be read: it says why instead of showing an empty library, and
// starts a new store beside the old file on request. A process of its own, as the app's store is made once.
#include "saving/store/LinkStore.h"
#include "tools/library/LibraryModel.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The store file is a plain text file from the start, so the model's first reload meets a file
// that cannot be opened as a store.
class UnreadableLibraryTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataDir;

    [[nodiscard]] QString storeFile() const { return m_dataDir.filePath(QStringLiteral("Model.sqlite")); }

private slots:
    void initTestCase()
    {
        qputenv("QUILLET_DATA_DIR", m_dataDir.path().toUtf8());
        // Written before anything opens the store, in the place where the store's file goes.
        QFile text(storeFile());
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("my notes, not a library\n") > 0);
    }

    void problemIsShownThenANewLibraryStarts()
    {
        // Registered before the reload that logs the failure. The pattern is anchored only at the
        // start, so whatever follows the reason does not matter.
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("^Core Data load failed: file is "
                                                               "not a database")));
        LibraryModel model;
        // Created before the reload so the first problem is counted; each change of problem must
        // signal exactly once.
        QSignalSpy problem(&model, &LibraryModel::problemChanged);
        model.reload();
        QCOMPARE(model.problem(), QStringLiteral("file is not a database"));
        QCOMPARE(model.storeFile(), QDir::toNativeSeparators(storeFile()));
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.canFetchMore({}));
        QCOMPARE(problem.size(), 1);
        // Saves fail while the file is unreadable, so nothing is written over the notes.
        QVERIFY(!LinkStore::shared().saveLink(QStringLiteral("https://a.com/lost")));

        // Moves the old file aside and clears the problem, which signals a second time.
        model.startNewLibrary();
        QCOMPARE(model.problem(), QString());
        QCOMPARE(problem.size(), 2);
        QVERIFY(LinkStore::shared().saveLink(QStringLiteral("https://a.com/kept")));
        model.reload();
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0), LibraryModel::OriginalUrlRole).toString(),
                 QStringLiteral("https://a.com/kept"));

        const QStringList aside =
            QDir(m_dataDir.path()).entryList({QStringLiteral("Model.sqlite.unreadable-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QFile old(m_dataDir.filePath(aside.first()));
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The moved-aside file still holds the original bytes unchanged.
        QCOMPARE(old.readAll(), QByteArray("my notes, not a library\n"));
    }
};

QTEST_GUILESS_MAIN(UnreadableLibraryTest)
#include "tst_unreadablelibrary.moc"
