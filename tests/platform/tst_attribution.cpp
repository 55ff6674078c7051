// The attribution client is started only when tracking is authorised; open-URL calls reach it and are
// handled.
#include "app/AppDelegate.h"
#include "platform/AppFlags.h"
#include "platform/AttributionClient.h"
#include "platform/TrackingAuthorization.h"

#include <QTemporaryDir>
#include <QtTest>

// Every test here reads and changes the single client returned by `AttributionClient::shared()`,
// so whatever one test leaves in it is still there for the next.
class AttributionTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs `init` before every test function and before every data row, so the recorded
    // calls and the started flag from one row never show up in the next comparison.
    void init() { AttributionClient::shared().reset(); }

    // The status string is read through `QUILLET_TRACKING_STATUS`. The rows "0" to "2" expect the
    // client to stay stopped, while both "3" and "4" start it, so any status at or above the
    // authorised one counts as authorised.
    void startsOnlyWhenAuthorised_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("started");
        QTest::addRow("not determined") << QByteArray("0") << false;
        QTest::addRow("restricted") << QByteArray("1") << false;
        QTest::addRow("denied") << QByteArray("2") << false;
        QTest::addRow("authorised") << QByteArray("3") << true;
        QTest::addRow("above authorised") << QByteArray("4") << true;
    }

    void startsOnlyWhenAuthorised()
    {
        QFETCH(QByteArray, status);
        QFETCH(bool, started);
        // `qputenv` changes the environment of the whole process, so these values are still set
        // for later rows and later test functions. They are set here, before the delegate
        // launches, so the launch sees them.
        qputenv("QUILLET_TRACKING_STATUS", status);
        qputenv("QUILLET_ATTRIBUTION_DEV_KEY", "secret-dev-key");
        qputenv("QUILLET_STORE_APP_ID", "1234567890");

        QTemporaryDir dir;
        AppFlags flags(dir.filePath("defaults.ini"));
        AppDelegate delegate(&flags);
        delegate.didFinishLaunching();
        // Answers arrive in the order they were asked for: once a second request is answered, the
        // delegate's has been too, and a client that stays stopped has really been left alone.
        bool answered = false;
        TrackingAuthorization::requestAuthorization([&answered](int) { answered = true; });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 2000);
        // The check only runs once the test's own request has been answered, so the client's state
        // here is its final state for this launch.
        QCOMPARE(AttributionClient::shared().isStarted(), started);
        if (!started) {
            // A stopped client must have recorded no call at all, not merely no "start". A client
            // that was configured but never started would fail this row too.
            QVERIFY(AttributionClient::shared().calls().isEmpty());
            return;
        }
        // The dev key shows up only as a bare "setDevKey" entry, while the app id is logged with
        // its value. "start" comes last, after the delegate has been attached. The check on the
        // joined calls below proves that the key's value appears in no recorded entry.
        const QStringList expected = {"setDevKey", "setAppId 1234567890", "setDebug on", "setDelegate",
                                      "start"};
        QCOMPARE(AttributionClient::shared().calls(), expected);
        // The comparison is by address: the client must hold this very AppDelegate.
        QCOMPARE(AttributionClient::shared().delegate(), &delegate);
        QVERIFY(!AttributionClient::shared().calls().join(' ').contains("secret-dev-key"));
    }

    // No launch happens here and the client was reset by `init`. Even so, both calls return true
    // and reach the client: the URL is recorded in full, and the activity is recorded without its
    // dictionary.
    void openUrlGoesToTheClient()
    {
        QTemporaryDir dir;
        AppFlags flags(dir.filePath("defaults.ini"));
        AppDelegate delegate(&flags);
        QVERIFY(delegate.openUrl(QUrl("quillet://campaign?id=7"), {{"source", "mail"}}));
        QVERIFY(delegate.continueUserActivity({{"type", "browsing"}}));
        const QStringList expected = {"handleOpenUrl quillet://campaign?id=7", "continueUserActivity"};
        QCOMPARE(AttributionClient::shared().calls(), expected);
    }

    // A line is logged only when install_status is "Non-organic" and both media_source and
    // campaign are present. An organic install, a missing campaign or an empty map all log
    // nothing.
    void conversionDataLogsOnlyNonOrganicWithSourceAndCampaign_data()
    {
        QTest::addColumn<QVariantMap>("data");
        QTest::addColumn<bool>("logged");
        QTest::addRow("non-organic, complete")
            << QVariantMap{{"install_status", "Non-organic"}, {"media_source", "ads"}, {"campaign", "x"}}
            << true;
        QTest::addRow("organic") << QVariantMap{{"install_status", "Organic"},
                                                {"media_source", "ads"},
                                                {"campaign", "x"}}
                                 << false;
        QTest::addRow("no campaign") << QVariantMap{{"install_status", "Non-organic"},
                                                    {"media_source", "ads"}}
                                     << false;
        QTest::addRow("empty") << QVariantMap{} << false;
    }

    void conversionDataLogsOnlyNonOrganicWithSourceAndCampaign()
    {
        QFETCH(QVariantMap, data);
        QFETCH(bool, logged);
        // `qInstallMessageHandler` takes a plain function pointer, so the lambda cannot capture
        // anything. The counter is therefore static, and it is set back to zero for each row.
        static int debugLines = 0;
        debugLines = 0;
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &) {
                if (type == QtDebugMsg)
                    ++debugLines;
            });
        QTemporaryDir dir;
        AppFlags flags(dir.filePath("defaults.ini"));
        AppDelegate delegate(&flags);
        delegate.onConversionDataSuccess(data);
        // The previous handler is restored before the comparison because a failing `QCOMPARE`
        // returns at once. Restoring after it would leave the counting handler installed for the
        // rest of the run.
        qInstallMessageHandler(previous);
        // The check asks for exactly one debug line, so a logged row that printed two lines would
        // fail as well.
        QCOMPARE(debugLines, logged ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(AttributionTest)
#include "tst_attribution.moc"
