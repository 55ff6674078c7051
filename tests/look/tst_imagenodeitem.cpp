/*
 * Checks that an item drawing through ImageNodeItem keeps what the window shows in step with its
 * image after three changes: its size falling to empty, its image becoming empty, and its parent
 * moving to another window. Swatch supplies the image from makeImage, and setColour asks for a new
 * one. Each case reads the window back with grabWindow inside QTRY_COMPARE, because the frame that
 * shows a change comes some time after the call.
 */
#include "look/ImageNodeItem.h"

#include <QQuickWindow>
#include <QTest>

namespace {

// The smallest image-drawing item: a swatch of one colour at the item's size, none while its colour is
// invalid.
class Swatch final : public ImageNodeItem
{
public:
    using ImageNodeItem::ImageNodeItem;

    void setColour(QColor colour)
    {
        m_colour = colour;
        // The "image" case depends on this call: a new colour has to lead to a new image, and an
        // invalid colour to no image at all.
        redraw();
    }

protected:
    QImage makeImage(qreal pixelRatio) override
    {
        if (!m_colour.isValid())
            return {};
        // The image is in device pixels, so a 40 by 40 item at pixel ratio 2 gives an 80 by 80
        // image; an empty item size gives an empty image.
        QImage image((size() * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(m_colour);
        return image;
    }

private:
    QColor m_colour;
};

QColor centreOf(QQuickWindow &window)
{
    // Only the centre pixel is read, so the edges of the item cannot sway the result: white there
    // is the bare window, red is the swatch.
    return window.grabWindow().pixelColor(window.width() / 2, window.height() / 2);
}

} // namespace

// Whatever happens to the item, what it shows follows its image: made again for a new size or window, and
// removed while there is none.
class TestImageNodeItem : public QObject
{
    Q_OBJECT

private slots:
    void showsItsImageAfterAChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addRow("shrunk to nothing and back") << "size";
        QTest::addRow("no image, then one") << "image";
        QTest::addRow("moved to another window") << "window";
    }

    void showsItsImageAfterAChange()
    {
        QFETCH(QString, change);
        QQuickWindow window;
        QQuickWindow other;
        for (QQuickWindow *shown : {&window, &other}) {
            shown->setColor(Qt::white);
            shown->resize(40, 40);
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown));
        }
        Swatch swatch(window.contentItem());
        swatch.setSize(QSizeF(40, 40));
        swatch.setColour(Qt::red);
        QTRY_COMPARE(centreOf(window), QColor(Qt::red));

        // In the "window" case the red must come back in the other window after the first one has
        // turned white.
        QQuickWindow *shownIn = &window;
        if (change == QLatin1String("size")) {
            swatch.setSize(QSizeF());
            QTRY_COMPARE(centreOf(window), QColor(Qt::white));
            swatch.setSize(QSizeF(40, 40));
        } else if (change == QLatin1String("image")) {
            swatch.setColour(QColor());
            QTRY_COMPARE(centreOf(window), QColor(Qt::white));
            swatch.setColour(Qt::red);
        } else {
            swatch.setParentItem(other.contentItem());
            QTRY_COMPARE(centreOf(window), QColor(Qt::white));
            shownIn = &other;
        }
        QTRY_COMPARE(centreOf(*shownIn), QColor(Qt::red));
    }
};

QTEST_MAIN(TestImageNodeItem)
#include "tst_imagenodeitem.moc"
