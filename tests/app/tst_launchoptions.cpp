// The windowed app's command line.
#include "app/LaunchOptions.h"

#include <QtTest>

class LaunchOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        // afterMs is 1000 in every row without --screenshot-after; in error rows only the error
        // itself is checked, so the other columns there are ignored.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("screenshot");
        QTest::addColumn<int>("afterMs");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("error");
        QTest::addRow("nothing") << QStringList{} << "" << 1000 << "" << false;
        QTest::addRow("screenshot") << QStringList{"--screenshot", "a.png"} << "a.png" << 1000 << "" << false;
        QTest::addRow("screenshot later")
            << QStringList{"--screenshot", "a.png", "--screenshot-after", "4000"} << "a.png" << 4000 << ""
            << false;
        QTest::addRow("bad delay") << QStringList{"--screenshot", "a.png", "--screenshot-after", "soon"}
                                   << "a.png" << 0 << "" << true;
        // "--screenshot" with no file after it is an error, as is plain text that is not a URL and
        // any flag the parser does not know.
        QTest::addRow("missing file") << QStringList{"--screenshot"} << "" << 1000 << "" << true;
        QTest::addRow("url") << QStringList{"quillet://open?x=1"} << "" << 1000 << "quillet://open?x=1"
                             << false;
        QTest::addRow("not a url") << QStringList{"hello world"} << "" << 1000 << "" << true;
        QTest::addRow("unknown flag") << QStringList{"--fast"} << "" << 1000 << "" << true;
    }

    void parse()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, screenshot);
        QFETCH(int, afterMs);
        QFETCH(QString, url);
        QFETCH(bool, error);
        // A program name is prepended so the arguments start at index 1, as in a real argv.
        const LaunchOptions options = LaunchOptions::parse(QStringList{"quillet"} + args);
        // A non-empty error string is what marks a failed parse.
        QCOMPARE(!options.error.isEmpty(), error);
        if (error)
            return;
        QCOMPARE(options.screenshotFile, screenshot);
        QCOMPARE(options.screenshotAfterMs, afterMs);
        // The opened URL is compared as text, and it is empty when no URL was given.
        QCOMPARE(options.openedUrl.toString(), url);
    }
};

QTEST_GUILESS_MAIN(LaunchOptionsTest)
#include "tst_launchoptions.moc"
