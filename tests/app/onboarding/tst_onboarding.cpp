// The onboarding's page flow, its rating request and its finish.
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
