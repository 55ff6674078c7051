// The onboarding's page flow and paging rules, its rating request and its finish.
#include "app/QuilletApp.h"
#include "app/onboarding/Onboarding.h"
#include "platform/AppFlags.h"
#include "platform/StoreReview.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

class OnboardingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataDir;
    QWindow m_window; // the app on screen: a rating may only be asked for then

private slots:
    void initTestCase()
    {
        qputenv("QUILLET_DATA_DIR", m_dataDir.path().toUtf8());
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }

    void init()
    {
        AppFlags::standard()->forgetCon();
        AppFlags::standard()->setOnboardingDone(false);
    }

    void continueMovesOnAndAsksForARatingOnTheWayToTheLastPage()
    {
        Onboarding onboarding;
        QSignalSpy reviews(StoreReview::shared(), &StoreReview::reviewRequested);
        onboarding.continueTapped();
        onboarding.continueTapped();
        QCOMPARE(onboarding.currentPage(), 2);
        QCOMPARE(reviews.count(), 0);
        onboarding.continueTapped();
        QCOMPARE(onboarding.currentPage(), 3);
        QCOMPARE(reviews.count(), 0); // asked for from the event loop, after the tap
        QVERIFY(reviews.wait(1000));
        QCOMPARE(reviews.count(), 1);
        QVERIFY(!onboarding.isMainScreenPresented());
    }

    void swipingToTheLastPageAsksForNothing()
    {
        Onboarding onboarding;
        QSignalSpy reviews(StoreReview::shared(), &StoreReview::reviewRequested);
        onboarding.setCurrentPage(2);
        onboarding.setCurrentPage(3);
        QTest::qWait(50); // give a (wrong) queued request the chance to arrive
        QCOMPARE(reviews.count(), 0);
        onboarding.setCurrentPage(2); // swipe back, then the button again asks again
        onboarding.continueTapped();
        QVERIFY(reviews.wait(1000));
    }

    // Where the pager comes to rest from where it was let go; "none" is a plain release.
    void releaseComesToRestOnAPage_data()
    {
        QTest::addColumn<int>("onScreen");
        QTest::addColumn<qreal>("position");
        QTest::addColumn<QString>("swipe");
        QTest::addColumn<int>("rest");
        QTest::addRow("short drag, nearest is the page on screen") << 1 << 1.3 << "none" << 1;
        QTest::addRow("past half, the next page") << 1 << 1.6 << "none" << 2;
        QTest::addRow("past half back, the page before") << 1 << 0.4 << "none" << 0;
        QTest::addRow("dragged two pages on, one page") << 0 << 2.0 << "none" << 1;
        QTest::addRow("short swipe forward") << 0 << 0.2 << "forward" << 1;
        QTest::addRow("short swipe back") << 2 << 1.8 << "back" << 1;
        QTest::addRow("swipe forward from a rest") << 1 << 1.0 << "forward" << 2;
        QTest::addRow("swipe back from a rest") << 1 << 1.0 << "back" << 0;
        QTest::addRow("swipe past the next page, one page") << 0 << 1.5 << "forward" << 1;
        QTest::addRow("swipe against a drag past half") << 1 << 1.7 << "back" << 1;
        QTest::addRow("no page before the first") << 0 << 0.0 << "back" << 0;
        QTest::addRow("no page after the last") << 3 << 3.0 << "forward" << 3;
        QTest::addRow("last page, release") << 3 << 3.0 << "none" << 3;
    }

    void releaseComesToRestOnAPage()
    {
        QFETCH(int, onScreen);
        QFETCH(qreal, position);
        QFETCH(QString, swipe);
        QFETCH(int, rest);
        Onboarding onboarding;
        onboarding.setCurrentPage(onScreen);
        const int page = swipe == "none" ? onboarding.pageAfterRelease(position)
                                         : onboarding.pageAfterSwipe(position, swipe == "forward");
        QCOMPARE(page, rest);
        QCOMPARE(onboarding.currentPage(), onScreen); // the pager moves it once the page is on its way
        QCOMPARE(onboarding.pageCount(), 4);
    }

    void finishPresentsTheMainScreenChosenByCon_data()
    {
        QTest::addColumn<QVariant>("con");
        QTest::addColumn<bool>("menu");
        QTest::addRow("con absent") << QVariant() << false;
        QTest::addRow("con false") << QVariant(false) << false;
        QTest::addRow("con true") << QVariant(true) << true;
    }

    void finishPresentsTheMainScreenChosenByCon()
    {
        QFETCH(QVariant, con);
        QFETCH(bool, menu);
        Onboarding onboarding;
        onboarding.setCurrentPage(3);
        // "con" may arrive while the pager is on screen: the finish reads it afresh
        if (con.isValid())
            AppFlags::standard()->setCon(con.toBool());
        onboarding.continueTapped();
        QCOMPARE(onboarding.isConMainScreenPresented(), menu);
        QCOMPARE(onboarding.isMainScreenPresented(), !menu);
        QCOMPARE(onboarding.currentPage(), 3);
        QVERIFY(AppFlags::standard()->onboardingDone());

        // the next start skips the onboarding
        AppFlags::standard()->forgetCon();
        QCOMPARE(QuilletApp::decideRoot(*AppFlags::standard()), QuilletApp::Main);
    }
};

QTEST_MAIN(OnboardingTest)
#include "tst_onboarding.moc"
