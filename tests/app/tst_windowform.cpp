// The window's form on different screens: the real executable started on an offscreen screen of a given size,
// its first frame grabbed. A phone-sized screen is filled; anything larger gets the phone-shaped window.
#include <QtTest>

class WindowFormTest : public QObject
{
    Q_OBJECT

private slots:
    void windowSize_data()
    {
        // screen is the size the offscreen platform reports; window is the expected size of the
        // grabbed first frame.
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        // Screens up to phone size, in either orientation, are filled exactly; the laptop, desktop
        // and portrait tablet all get 390 by 844.
        QTest::addRow("phone, portrait") << QSize(360, 720) << QSize(360, 720);
        QTest::addRow("small phone") << QSize(320, 568) << QSize(320, 568);
        QTest::addRow("phone, landscape") << QSize(720, 360) << QSize(720, 360);
        QTest::addRow("laptop") << QSize(1366, 768) << QSize(390, 844);
        QTest::addRow("desktop") << QSize(1920, 1080) << QSize(390, 844);
        QTest::addRow("tablet, portrait") << QSize(800, 1280) << QSize(390, 844);
    }

    void windowSize()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile config(dir.filePath("screen.json"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // A single offscreen screen of the row's size, with device pixel ratio 1 so image pixels
        // equal logical pixels, and no frame margins so the grab is the bare window.
        config.write(
            QStringLiteral(R"({"windowFrameMargins": false, "screens": [{"name": "screen", "x": 0, "y": 0,
            "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                .arg(screen.width())
                .arg(screen.height())
                .toUtf8());
        config.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child gets the offscreen platform with this screen file and its own temporary data
        // folder.
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
        env.insert("QUILLET_DATA_DIR", dir.path());
        QProcess app;
        app.setProcessEnvironment(env);
        const QString shot = dir.filePath("shot.png");
        // The app takes its screenshot 300 ms after start and is expected to exit by itself once
        // the file is written.
        app.start(QStringLiteral(QUILLET_BINARY), {"--screenshot", shot, "--screenshot-after", "300"});
        QVERIFY2(app.waitForFinished(60000), "the app did not quit after its screenshot");
        QCOMPARE(app.exitCode(), 0);
        // The saved image's size is taken as the window's size.
        QCOMPARE(QImage(shot).size(), window);
    }
};

QTEST_GUILESS_MAIN(WindowFormTest)
#include "tst_windowform.moc"
