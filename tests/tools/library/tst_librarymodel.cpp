// The library's order, its appear state across reloads, delete and open.
#include "UrlCatcher.h"
#include "platform/SystemServices.h"
#include "saving/store/LinkStore.h"
#include "tools/library/LibraryModel.h"

#include <QDesktopServices>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

class LibraryModelTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataDir;

    // Builds a record without touching the store: its text is the id written out, and with no
    // msecs dateMs stays unset, which is the undated case displayOrder has to place.
    static SubmittedLink link(qint64 id, std::optional<qint64> msecs)
    {
        SubmittedLink l;
        l.id = id;
        l.originalUrl = QString::number(id);
        if (msecs)
            l.dateMs = *msecs;
        return l;
    }

    // The ids in list order, so a displayOrder result can be compared with a plain list of
    // expected ids.
    static QList<qint64> ids(const QList<SubmittedLink> &links)
    {
        QList<qint64> result;
        for (const SubmittedLink &l : links)
            result.append(l.id);
        return result;
    }

    // What the model presents, row by row, read through OriginalUrlRole the way a view reads it.
    static QStringList shown(const LibraryModel &model)
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts.append(model.data(model.index(row), LibraryModel::OriginalUrlRole).toString());
        return texts;
    }

    // The same texts taken from store records, with an absent URL as an empty string, so the
    // model's rows can be compared with store.fetchLinks().
    static QStringList shownTexts(const QList<SubmittedLink> &links)
    {
        QStringList texts;
        for (const SubmittedLink &l : links)
            texts.append(l.originalUrl.value_or(QString()));
        return texts;
    }

    // Replaces the store's records with `count` others, written by another connection; every 100th is
    // undated and the dates otherwise fall in a pattern the store has to sort.
    bool fillStore(int count)
    {
        // The store's file in the data folder that initTestCase points the app at.
        const QByteArray path = QFile::encodeName(m_dataDir.filePath("Model.sqlite"));
        sqlite3 *other = nullptr;
        // For count 5 this writes i = 0 to 4: i = 0 gets no date, and i = 1, 2 and 3 get 919, 838
        // and 757. The dates therefore run against the insert order.
        const QByteArray fill =
            "DELETE FROM SubmittedLink;"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            QByteArray::number(count - 1) +
            ") INSERT INTO SubmittedLink (originalUrl, date)"
            " SELECT 'https://example.com/' || i, CASE WHEN i % 100 = 0 THEN NULL ELSE (i * 7919) % 1000 END"
            " FROM n;";
        // exec runs only if open succeeded. Close runs either way, because sqlite3_open can hand
        // back a handle even when it fails, and closing a null handle does nothing.
        const bool filled = sqlite3_open(path.constData(), &other) == SQLITE_OK &&
                            sqlite3_exec(other, fill.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(other);
        return filled;
    }

private slots:
    // Set before any test reaches the store, so the shared store's file lands in this temporary
    // folder.
    void initTestCase() { qputenv("QUILLET_DATA_DIR", m_dataDir.path().toUtf8()); }

    void displayOrder_data()
    {
        QTest::addColumn<QList<SubmittedLink>>("stored");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::addRow("empty") << QList<SubmittedLink>{} << QList<qint64>{};
        QTest::addRow("newest first")
            << QList<SubmittedLink>{link(1, 100), link(2, 300), link(3, 200)} << QList<qint64>{2, 3, 1};
        // Undated records come after every dated one and keep their store order among themselves,
        // so 1 comes before 3.
        QTest::addRow("undated last, in store order")
            << QList<SubmittedLink>{link(1, std::nullopt), link(2, 100), link(3, std::nullopt), link(4, 200)}
            << QList<qint64>{4, 2, 1, 3};
        // Equal dates must not be reordered, so the sort has to be stable.
        QTest::addRow("equal dates keep store order")
            << QList<SubmittedLink>{link(5, 100), link(2, 100), link(9, 100)} << QList<qint64>{5, 2, 9};
    }

    // displayOrder is static and works on the given list alone, with no store or model involved.
    void displayOrder()
    {
        QFETCH(QList<SubmittedLink>, stored);
        QFETCH(QList<qint64>, expected);
        QCOMPARE(ids(LibraryModel::displayOrder(stored)), expected);
    }

    // The shared store keeps its records across test functions, so this test empties it first.
    void deleteKeepsOrderAndAppearState()
    {
        LinkStore &store = LinkStore::shared();
        for (const SubmittedLink &l : store.fetchLinks())
            store.deleteLink(l);
        store.saveLink("https://a.example/1");
        // Without the waits, two saves could share a timestamp and the newest-first order would be
        // undecided.
        QTest::qWait(2); // distinct moments
        store.saveLink("https://b.example/2");
        QTest::qWait(2);
        store.saveLink("https://c.example/3");

        LibraryModel model;
        model.reload();
        QCOMPARE(shown(model),
                 QStringList({"https://c.example/3", "https://b.example/2", "https://a.example/1"}));
        // Marks c and a; once b at row 1 is deleted they become rows 0 and 1, and both must still
        // read as appeared.
        model.markAppeared(0);
        model.markAppeared(2);

        // Spies start just before the delete, so they count only what the delete emits: one
        // removal and no reset.
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.deleteLink(1);
        QCOMPARE(shown(model), QStringList({"https://c.example/3", "https://a.example/1"}));
        QCOMPARE(removed.count(), 1); // the other cards stay as they are
        QCOMPARE(reset.count(), 0);
        QVERIFY(model.data(model.index(0), LibraryModel::AppearedRole).toBool());
        QVERIFY(model.data(model.index(1), LibraryModel::AppearedRole).toBool());

        // a link submitted elsewhere comes in at the top, not yet appeared
        store.saveLink("https://d.example/4");
        // Created after the save, so it counts only the reload. A reload must insert the new row
        // rather than reset the model, or row 1 (c) would lose its appeared state.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.reload();
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(shown(model).first(), "https://d.example/4");
        QVERIFY(!model.data(model.index(0), LibraryModel::AppearedRole).toBool());
        QVERIFY(model.data(model.index(1), LibraryModel::AppearedRole).toBool());

        // The count is taken once, so the loop deletes row 0 exactly that many times. This also
        // leaves the store empty for the next test.
        for (int i = model.rowCount(); i > 0; --i)
            model.deleteLink(0);
        QCOMPARE(model.rowCount(), 0);
    }

    void openHandsOnlyWebAddressesToTheSystem()
    {
        UrlCatcher catcher;
        // Catches whatever open hands over for both schemes. The guard unsets the handlers even
        // when a failed check returns early.
        QDesktopServices::setUrlHandler("https", &catcher, "handle");
        QDesktopServices::setUrlHandler("ftp", &catcher, "handle");
        const auto unset = qScopeGuard([] {
            QDesktopServices::unsetUrlHandler("https");
            QDesktopServices::unsetUrlHandler("ftp");
        });
        LinkStore &store = LinkStore::shared();
        // Saved first, so in newest-first order row 0 is the https link and row 1 is the ftp one.
        // Row 7 is past the end, and only the https address may reach the catcher.
        store.saveLink("ftp://files.example/v.mp4");
        QTest::qWait(2);
        store.saveLink("https://www.youtube.com/watch?v=abc");
        LibraryModel model;
        model.reload();
        model.open(0);
        model.open(1);
        model.open(7);
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl("https://www.youtube.com/watch?v=abc")});
    }

    // A long list reads its first screen at once and a page more each time the view asks, in the store's
    // order, and ends up as the store's whole list whatever changed between two pages.
    void longListReadsAsTheViewAsks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addRow("quiet store") << "";
        QTest::addRow("a save between two pages") << "save";
        QTest::addRow("a shown record deleted elsewhere") << "delete shown";
        QTest::addRow("an unread record deleted elsewhere") << "delete unread";
        QTest::addRow("a delete in the list") << "delete in list";
    }

    void longListReadsAsTheViewAsks()
    {
        QFETCH(QString, change);
        LinkStore &store = LinkStore::shared();
        // The extra 106 leaves more than the page read later still unread. fillStore also replaces
        // whatever earlier tests left behind.
        QVERIFY(fillStore(LibraryModel::firstPageSize + 2 * LibraryModel::pageSize + 106));
        LibraryModel model;
        model.reload();
        QCOMPARE(model.rowCount(), LibraryModel::firstPageSize);
        QVERIFY(model.canFetchMore({}));
        // The first screen is exactly the start of the store's own order.
        QCOMPARE(shown(model), shownTexts(store.fetchLinks().mid(0, LibraryModel::firstPageSize)));
        model.fetchMore({});
        QCOMPARE(model.rowCount(), LibraryModel::firstPageSize + LibraryModel::pageSize);

        // The change happens between two pages. "delete unread" picks rowCount() + 1, a record the
        // model has not read yet.
        if (change == "save")
            store.saveLink("https://new.example/1");
        else if (change == "delete shown")
            store.deleteLink(store.fetchLinks().at(3));
        else if (change == "delete unread")
            store.deleteLink(store.fetchLinks().at(model.rowCount() + 1));
        else if (change == "delete in list")
            model.deleteLink(3);
        // Capped at 100 pages so a model that always reports more cannot loop forever; the
        // comparison then fails instead.
        int pages = 0;
        while (model.canFetchMore({}) && ++pages < 100)
            model.fetchMore({});
        QCOMPARE(shown(model), shownTexts(store.fetchLinks()));
        if (change == "save")
            QCOMPARE(shown(model).first(), "https://new.example/1");
    }

    // A reload keeps the list as long as it was and ending where it ended: the view asks for more only as it
    // builds its last card, so a card already built must not become the last one while records are unread.
    void reloadKeepsTheEndOfTheList_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<qsizetype>("rowsAfter");
        // The row count after a reload followed by one fetchMore.
        const qsizetype shown = LibraryModel::firstPageSize + LibraryModel::pageSize;
        // A save adds a row at the top and keeps the old last card, hence one more row. A delete
        // keeps the length, because the next unread record moves up into the end.
        QTest::addRow("a link saved elsewhere") << "save" << shown + 1;
        QTest::addRow("the last card deleted") << "delete last" << shown;
        QTest::addRow("a card in the middle deleted") << "delete middle" << shown;
    }

    void reloadKeepsTheEndOfTheList()
    {
        QFETCH(QString, change);
        QFETCH(qsizetype, rowsAfter);
        LinkStore &store = LinkStore::shared();
        // Leaves pageSize + 6 records unread after the two pages, so canFetchMore must still hold
        // at the end.
        QVERIFY(fillStore(LibraryModel::firstPageSize + 2 * LibraryModel::pageSize + 6));
        LibraryModel model;
        model.reload();
        model.fetchMore({});
        const QString lastBefore = shown(model).last();
        if (change == "save") {
            store.saveLink("https://new.example/2");
            model.reload();
        } else {
            // Row 7 is in the middle. The check against the store below shows the model's delete
            // reaches the store too.
            model.deleteLink(change == "delete last" ? model.rowCount() - 1 : 7);
        }
        QCOMPARE(model.rowCount(), rowsAfter);
        QCOMPARE(shown(model), shownTexts(store.fetchLinks().mid(0, rowsAfter)));
        if (change == "save")
            QCOMPARE(shown(model).last(), lastBefore);
        // Records remain unread, so the view must still be able to ask for more.
        QVERIFY(model.canFetchMore({}));
    }

    void datesReadInTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        QTest::addRow("American English")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "Dec 13, 2026 at 3:04 PM";
        QTest::addRow("German") << QLocale(QLocale::German, QLocale::Germany) << "13. Dez. 2026 at 15:04";
        // the weekday at the end, after a space or a comma, and inside the pattern
        QTest::addRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey) << "13 Ara 2026 at 15:04";
        QTest::addRow("Hungarian") << QLocale(QLocale::Hungarian, QLocale::Hungary)
                                   << "2026. dec. 13. at 15:04";
        QTest::addRow("Mongolian") << QLocale(QLocale::Mongolian, QLocale::Mongolia)
                                   << QString::fromUtf8("2026 оны 12-р сарын 13 гараг at 15:04");
    }

    void datesReadInTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        // The previous default is restored before the comparison, so a failing row does not leave
        // later tests under a foreign locale.
        const QLocale before;
        QLocale::setDefault(locale);
        // The 59 seconds must not show: every expected text stops at the minute.
        const QDateTime moment(QDate(2026, 12, 13), QTime(15, 4, 59), Qt::LocalTime);
        const QString text = LibraryModel::dateText(moment);
        QLocale::setDefault(before);
        QCOMPARE(text, expected);
    }
};

QTEST_MAIN(LibraryModelTest)
#include "tst_librarymodel.moc"
