// The library over a store damaged in its middle: the cards that can be read stay, the list ends with why the
// rest cannot be, and a new library starts beside the damaged file. A process of its own, as the app's store
// is made once.
#include "StoreTesting.h"
#include "saving/store/LinkStore.h"
#include "tools/library/LibraryModel.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class DamagedLibraryTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataDir;

    [[nodiscard]] QString storeFile() const { return m_dataDir.filePath(QStringLiteral("Model.sqlite")); }

private slots:
    void initTestCase()
    {
        qputenv("QUILLET_DATA_DIR", m_dataDir.path().toUtf8());
        QVERIFY(StoreTesting::writeDamagedStore(storeFile()));
    }

    void readCardsStayAndTheListEndsWithWhy()
    {
        LibraryModel model;
        model.reload();
        QCOMPARE(model.problem(), QString());
        QCOMPARE(model.rowCount(), int(LibraryModel::firstPageSize));

        QTest::ignoreMessage(QtWarningMsg, "Link store: the links could not be read (database disk image is "
                                           "malformed)");
        for (int page = 0; page < 100 && model.canFetchMore({}); ++page)
            model.fetchMore({});
        QCOMPARE(model.problem(), QStringLiteral("database disk image is malformed"));
        const int read = model.rowCount();
        QVERIFY2(read > int(LibraryModel::firstPageSize) && read < 3001, qPrintable(QString::number(read)));
        QVERIFY(!model.canFetchMore({}));

        model.startNewLibrary();
        QCOMPARE(model.problem(), QString());
        QCOMPARE(model.rowCount(), 0);
        const QStringList aside =
            QDir(m_dataDir.path()).entryList({QStringLiteral("Model.sqlite.unreadable-*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY(QFileInfo(m_dataDir.filePath(aside.first())).size() > 20 * 4096);
    }
};

QTEST_GUILESS_MAIN(DamagedLibraryTest)
#include "tst_damagedlibrary.moc"
