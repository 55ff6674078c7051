#include "look/SvgPicture.h"

#include "ImageDifference.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

// SVG pictures are drawn at their size in device pixels, as Qt's SVG image reader draws them, without loading
// the other image format plugins that Image wakes to read a file.
class TestSvgPicture : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsTheImageReaderWithoutTheOtherPlugins()
    {
        const QString file = QStringLiteral(":/Quillet/look/assets/contButOnbob.svg");
        QQuickWindow window;
        window.setColor(Qt::darkBlue); // shows through the button's round corners
        SvgPicture picture(window.contentItem());
        picture.setSource(QUrl(QStringLiteral("qrc") + file));
        QVERIFY(picture.isReady());
        QCOMPARE(QSizeF(picture.implicitWidth(), picture.implicitHeight()), QSizeF(350, 60));
        picture.setSize(QSizeF(175, 30));
        window.resize(175, 30);
        QSignalSpy drawn(&picture, &SvgPicture::drawnSizeChanged);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(picture.drawnSize(), QSize(175, 30));

        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        for (const QByteArray &mapped : maps.readAll().split('\n')) {
            if (mapped.contains("imageformats"))
                QVERIFY2(mapped.endsWith("/libqsvg.so"), mapped.constData());
        }

        QImageReader reader(file);
        reader.setScaledSize(QSize(175, 30));
        QImage expected(window.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(window.color());
        QPainter(&expected).drawImage(0, 0, reader.read());
        const QImage shown = window.grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(shown.size(), expected.size());
        const QString off = firstPixelOffBy(shown, expected, 2);
        QVERIFY2(off.isEmpty(), qPrintable(off));

        // a new size is drawn anew, not scaled from the old drawing
        picture.setSize(QSizeF(350, 60));
        window.resize(350, 60);
        QTRY_COMPARE(picture.drawnSize(), QSize(350, 60));
    }

    void aMissingFileIsNotReady()
    {
        SvgPicture picture;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not read the picture.*"));
        picture.setSource(QUrl(QStringLiteral("qrc:/Quillet/look/assets/nothing.svg")));
        QVERIFY(!picture.isReady());
        QCOMPARE(QSizeF(picture.implicitWidth(), picture.implicitHeight()), QSizeF(0, 0));
    }
};

QTEST_MAIN(TestSvgPicture)
#include "tst_svgpicture.moc"
