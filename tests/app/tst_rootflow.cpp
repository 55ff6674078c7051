// The root's choice after the splash, and the splash timers.
#include "app/QuilletApp.h"
#include "platform/AppFlags.h"
#include "platform/TrackingAuthorization.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class RootFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void decision_data()
    {
        QTest::addColumn<QVariant>("con"); // invalid = key absent
        QTest::addColumn<bool>("showContentView");
        QTest::addColumn<QVariant>("lateCon"); // a remote answer after the decision; invalid = none
        QTest::addColumn<int>("root");

        const QVariant absent;
        // Rows show the rule: con true at decision time gives ConMain; otherwise finished
        // onboarding gives Main, and anything else gives Onboarding.
        QTest::addRow("first launch") << absent << false << absent << int(QuilletApp::Onboarding);
        QTest::addRow("con false, first launch")
            << QVariant(false) << false << absent << int(QuilletApp::Onboarding);
        QTest::addRow("onboarding done") << absent << true << absent << int(QuilletApp::Main);
        QTest::addRow("con true, first launch")
            << QVariant(true) << false << absent << int(QuilletApp::ConMain);
        QTest::addRow("con true, onboarding done")
            << QVariant(true) << true << absent << int(QuilletApp::ConMain);
        QTest::addRow("late con true keeps onboarding")
            << absent << false << QVariant(true) << int(QuilletApp::Onboarding);
        QTest::addRow("late con true keeps tabs")
            << QVariant(false) << true << QVariant(true) << int(QuilletApp::Main);
        QTest::addRow("late con false keeps menu")
            << QVariant(true) << false << QVariant(false) << int(QuilletApp::ConMain);
    }

    void decision()
    {
        QFETCH(QVariant, con);
        QFETCH(bool, showContentView);
        QFETCH(QVariant, lateCon);
        QFETCH(int, root);

        // A fresh defaults file per row, so flags set in one row never reach the next.
        QTemporaryDir dir;
        AppFlags flags(dir.filePath("defaults.ini"));
        if (con.isValid())
            flags.setCon(con.toBool());
        if (showContentView)
            flags.setOnboardingDone(true);

        // The app starts on the splash and decides nothing until endSplash.
        QuilletApp app(&flags);
        QCOMPARE(app.rootScreen(), QuilletApp::Splash);
        app.endSplash();
        // After the splash ends the splash view is to be hidden.
        QVERIFY(app.hideSplashyView());
        QCOMPARE(int(app.rootScreen()), root);

        if (lateCon.isValid()) {
            // The spy must exist before the late answer arrives so that any re-decision would be
            // counted.
            QSignalSpy changed(&app, &QuilletApp::rootScreenChanged);
            flags.setCon(lateCon.toBool());
            app.endSplash(); // the splash ends once; a later answer does not re-decide
            QCOMPARE(changed.count(), 0);
            QCOMPARE(int(app.rootScreen()), root);
            // ...but the next launch reads it.
            QCOMPARE(QuilletApp::decideRoot(flags) == QuilletApp::ConMain, lateCon.toBool());
        }
    }

    void splashTimers()
    {
        // Pins the repeat delay so the 700 ms bound on the clock below matches it.
        QCOMPARE(QuilletApp::trackingRepeatDelayMs, 700);
        const int splashMs = 1000; // the window's own is three seconds (tst_root.qml)

        QTemporaryDir dir;
        AppFlags flags(dir.filePath("defaults.ini"));
        QuilletApp app(&flags);
        const int requestsBefore = TrackingAuthorization::requestCount();
        QElapsedTimer clock;
        clock.start();
        // The splash is shown for 1000 ms; the second call with 100 ms must not restart or shorten
        // it.
        app.splashShown(splashMs);
        app.splashShown(100); // shown once: a second call starts nothing
        // Exactly one tracking request must arrive, and no earlier than the 700 ms repeat delay.
        QTRY_COMPARE_WITH_TIMEOUT(TrackingAuthorization::requestCount(), requestsBefore + 1, 2000);
        QVERIFY(clock.elapsed() >= 700);
        // Between the tracking request and the end of the splash, the splash is still up.
        QVERIFY(!app.hideSplashyView());
        QSignalSpy ended(&app, &QuilletApp::rootScreenChanged);
        // The root changes only once the 1000 ms splash has run out, and by then no second
        // tracking request has been made.
        QVERIFY(ended.wait(5000));
        QVERIFY(clock.elapsed() >= splashMs);
        QCOMPARE(TrackingAuthorization::requestCount(), requestsBefore + 1);
        // Fresh flags hold no con and an unfinished onboarding, so the decision is Onboarding.
        QCOMPARE(app.rootScreen(), QuilletApp::Onboarding);
    }
};

QTEST_GUILESS_MAIN(RootFlowTest)
#include "tst_rootflow.moc"
