/*
 * Tests three things about RasterIcon. It picks a file for a pixel ratio. Each tab icon bundled as
 * a resource has the right size at every ratio. The item draws a resource PNG without loading an
 * image format plugin, which is checked by searching the process's memory maps for "imageformats".
 * fileFor is run on empty files in a temporary directory, so its choice can rest only on which
 * names exist. A missing resource must leave the item not ready, with no implicit size and one
 * logged warning.
 */
#include "look/RasterIcon.h"

#include "ImageDifference.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The tab icons come as PNG files at three pixel ratios; the item picks the file for the window's ratio and
// reads it without waking the image format plugins.
class TestRasterIcon : public QObject
{
    Q_OBJECT

private slots:
    void picksTheFileForThePixelRatio_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("pixelRatio");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedRatio");
        QTest::addRow("1x") << "all.png" << 1.0 << "all.png" << 1;
        QTest::addRow("below 1") << "all.png" << 0.75 << "all.png" << 1;
        QTest::addRow("1.25 rounds up") << "all.png" << 1.25 << "all@2x.png" << 2;
        QTest::addRow("2x") << "all.png" << 2.0 << "all@2x.png" << 2;
        QTest::addRow("2.5 rounds up") << "all.png" << 2.5 << "all@3x.png" << 3;
        QTest::addRow("3x") << "all.png" << 3.0 << "all@3x.png" << 3;
        QTest::addRow("4x takes the largest") << "all.png" << 4.0 << "all@3x.png" << 3;
        QTest::addRow("3x without a 3x file") << "two.png" << 3.0 << "two@2x.png" << 2;
        QTest::addRow("2x without a 2x file") << "one.png" << 2.0 << "one.png" << 1;
    }

    void picksTheFileForThePixelRatio()
    {
        QFETCH(QString, name);
        QFETCH(qreal, pixelRatio);
        QFETCH(QString, expected);
        QFETCH(int, expectedRatio);
        QTemporaryDir dir;
        // The files are left empty: only their names are looked at.
        for (const char *file : {"all.png", "all@2x.png", "all@3x.png", "two.png", "two@2x.png", "one.png"}) {
            QFile touched(dir.filePath(QString::fromLatin1(file)));
            QVERIFY(touched.open(QIODevice::WriteOnly));
        }
        // The returned ratio is that of the chosen file, not the asked one. For example, one.png
        // at 2.0 gives one.png with ratio 1, since no 2x file exists.
        const auto [file, ratio] = RasterIcon::fileFor(dir.filePath(name), pixelRatio);
        QCOMPARE(file, dir.filePath(expected));
        QCOMPARE(ratio, expectedRatio);
    }

    // Every tab icon is there at every ratio, at the drawn size times the ratio.
    void theTabIconsAreRenderedAtEveryRatio_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("side");
        for (const char *name : {"main", "library", "settings"}) {
            for (int ratio = 1; ratio <= 3; ++ratio) {
                const QString suffix = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
                const QString file = QStringLiteral(":/Quillet/look/assets/%1%2.png").arg(name, suffix);
                QTest::addRow("%s", qPrintable(file)) << file << 28 * ratio;
            }
        }
    }

    void theTabIconsAreRenderedAtEveryRatio()
    {
        QFETCH(QString, file);
        QFETCH(int, side);
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false); // the last test checks that no plugin was loaded
        QCOMPARE(reader.size(), QSize(side, side));
    }

    void drawsWithoutTheImagePlugins()
    {
        QQuickWindow window;
        RasterIcon icon(window.contentItem());
        QSignalSpy ready(&icon, &RasterIcon::readyChanged);
        icon.setSource(QUrl(QStringLiteral("qrc:/Quillet/look/assets/library.png")));
        // The file is read during setSource itself. The item is ready, and readyChanged has fired
        // once, before the window has been shown.
        QVERIFY(icon.isReady());
        QCOMPARE(ready.count(), 1);
        QCOMPARE(QSizeF(icon.implicitWidth(), icon.implicitHeight()), QSizeF(28, 28));
        icon.setSize(QSizeF(28, 28));
        window.resize(40, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        // The maps are read after the window has been exposed, so any plugin loaded for reading or
        // drawing the icon would be listed.
        QVERIFY2(!maps.readAll().contains("imageformats"), "an image format plugin was loaded");
        // drawn as the file is, over the window's colour
        QImage expected(window.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(window.color());
        QPainter(&expected).drawImage(0, 0, QImage(QStringLiteral(":/Quillet/look/assets/library.png")));
        const QImage drawn = window.grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(drawn.size(), expected.size());
        // The text is empty when the two pictures agree within 2 levels; otherwise it is printed
        // as the failure message.
        const QString off = firstPixelOffBy(drawn, expected, 2);
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    void aMissingFileIsNotReady()
    {
        QQuickWindow window;
        RasterIcon icon(window.contentItem());
        // ignoreMessage hides the expected warning, and the test also fails if the warning is
        // never logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not read the icon.*"));
        icon.setSource(QUrl(QStringLiteral("qrc:/Quillet/look/assets/nothing.png")));
        QVERIFY(!icon.isReady());
        // When nothing is read, the item takes no room: its implicit size stays zero.
        QCOMPARE(QSizeF(icon.implicitWidth(), icon.implicitHeight()), QSizeF(0, 0));
    }
};

QTEST_MAIN(TestRasterIcon)
#include "tst_rastericon.moc"
