#include "look/GradientRing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTest>

// The ring is written pixel by pixel; the picture it must match is the painter's own antialiased stroke of
// the same circle with the same gradient.
class TestGradientRing : public QObject
{
    Q_OBJECT

private:
    struct Ring
    {
        qreal size;
        qreal strokeWidth;
        QColor startColor;
        QColor endColor;
    };

    static QImage canvas(QSize size)
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }

    static QImage painted(const Ring &ring, qreal pixelRatio, std::pair<qreal, qreal> opacities = {1, 1})
    {
        GradientRing item;
        item.setSize(QSizeF(ring.size, ring.size));
        item.setProperty("strokeWidth", ring.strokeWidth);
        item.setProperty("startColor", ring.startColor);
        item.setProperty("endColor", ring.endColor);
        item.setProperty("startOpacity", opacities.first);
        item.setProperty("endOpacity", opacities.second);
        return item.image(pixelRatio);
    }

    static QImage stroked(const Ring &ring, qreal pixelRatio)
    {
        const qreal overhang = ring.strokeWidth / 2;
        const QRectF circle =
            QRectF(0, 0, ring.size, ring.size).adjusted(overhang, overhang, -overhang, -overhang);
        QLinearGradient gradient(circle.topLeft(), circle.bottomRight());
        gradient.setColorAt(0, ring.startColor);
        gradient.setColorAt(1, ring.endColor);
        QPen pen(QBrush(gradient), ring.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        const int side = int(std::ceil(ring.size * pixelRatio));
        QImage image = canvas(QSize(side, side));
        QPainter painter(&image);
        painter.scale(pixelRatio, pixelRatio);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.drawEllipse(circle);
        return image;
    }

    struct Difference
    {
        int largest = 0;  // of one channel of one pixel
        double mean = 0;  // of the largest channel, over the pixels either picture paints
        double paint = 1; // the first picture's summed alpha over the second's
    };

    static Difference compare(const QImage &a, const QImage &b)
    {
        Difference difference;
        qint64 sum = 0;
        qint64 painted = 0;
        qint64 alphaA = 0;
        qint64 alphaB = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = lineA[x];
                const QRgb q = lineB[x];
                const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
                difference.largest = std::max(difference.largest, d);
                alphaA += qAlpha(p);
                alphaB += qAlpha(q);
                if (qAlpha(p) || qAlpha(q)) {
                    sum += d;
                    ++painted;
                }
            }
        }
        difference.mean = painted ? double(sum) / painted : 0;
        difference.paint = alphaB ? double(alphaA) / alphaB : 1;
        return difference;
    }

private slots:
    void matchesThePaintersStroke_data()
    {
        QTest::addColumn<qreal>("size");
        QTest::addColumn<qreal>("strokeWidth");
        QTest::addColumn<QColor>("startColor");
        QTest::addColumn<QColor>("endColor");
        QTest::addColumn<qreal>("pixelRatio");
        // The mean difference allowed over the painted pixels: a stroke of one or two pixels is mostly edge.
        QTest::addColumn<double>("meanAllowed");
        // How far the amount of paint may differ, as a share: the painter's stroke is about a tenth of a
        // pixel thinner than the circle, which is a large share of a stroke of one pixel.
        QTest::addColumn<double>("paintAllowed");

        const QColor purple = QColor::fromRgbF(0.686f, 0.322f, 0.871f, 0.5f);
        const QColor blue = QColor::fromRgbF(0, 0.478f, 1, 0.3f);
        const QColor red(Qt::red);
        const QColor green(Qt::green);
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        // clang-format off
        QTest::addRow("splash inner ring")   << 104.0 << 4.0  << purple << blue  << 1.0 << 4.0  << 0.06;
        QTest::addRow("splash middle ring")  << 134.0 << 4.0  << purple << blue  << 1.0 << 4.0  << 0.06;
        QTest::addRow("splash outer ring")   << 164.0 << 4.0  << purple << blue  << 1.0 << 4.0  << 0.06;
        QTest::addRow("double density")      << 164.0 << 4.0  << purple << blue  << 2.0 << 4.0  << 0.06;
        QTest::addRow("fractional density")  << 134.0 << 4.0  << purple << blue  << 1.5 << 4.0  << 0.06;
        QTest::addRow("hairline")            << 60.0  << 1.0  << purple << blue  << 1.0 << 12.0 << 0.15;
        QTest::addRow("thick, opaque")       << 80.0  << 16.0 << red    << green << 1.0 << 4.0  << 0.06;
        QTest::addRow("small")               << 12.0  << 2.0  << black  << white << 1.0 << 12.0 << 0.06;
        // clang-format on
    }

    void matchesThePaintersStroke()
    {
        QFETCH(qreal, size);
        QFETCH(qreal, strokeWidth);
        QFETCH(QColor, startColor);
        QFETCH(QColor, endColor);
        QFETCH(qreal, pixelRatio);
        QFETCH(double, meanAllowed);
        QFETCH(double, paintAllowed);

        const Ring ring{size, strokeWidth, startColor, endColor};
        const QImage expected = stroked(ring, pixelRatio);
        const QImage actual = painted(ring, pixelRatio);
        QCOMPARE(actual.size(), expected.size());

        // The painter strokes a flattened curve, a tenth of a pixel inside the circle's outer edge, so the
        // edges differ by a few levels; a ring moved, resized, broken or coloured otherwise differs by far
        // more.
        const Difference difference = compare(actual, expected);
        const QString figures = QStringLiteral("largest %1, mean %2, paint %3")
                                    .arg(difference.largest)
                                    .arg(difference.mean, 0, 'f', 2)
                                    .arg(difference.paint, 0, 'f', 3);
        QVERIFY2(difference.largest <= 64, qPrintable(figures));
        QVERIFY2(difference.mean <= meanAllowed, qPrintable(figures));
        QVERIFY2(std::abs(difference.paint - 1) <= paintAllowed, qPrintable(figures));
    }

    // The painter's stroke keeps a small hole here (its offset curves cross); the band is the whole disc.
    void strokeWiderThanTheRadiusFillsTheCircle()
    {
        const QImage ring = painted({40, 24, Qt::red, Qt::green}, 1);
        QCOMPARE(qAlpha(ring.pixel(20, 20)), 255);
        QCOMPARE(qAlpha(ring.pixel(19, 19)), 255);
        QCOMPARE(qAlpha(ring.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(ring.pixel(39, 20)), qAlpha(ring.pixel(0, 20)));
    }

    void eachEndHasItsOwnOpacity()
    {
        const QColor purple(0xAF, 0x52, 0xDE);
        const QColor blue(0x00, 0x7A, 0xFF);
        QColor faintPurple = purple;
        faintPurple.setAlphaF(0.5f);
        QColor faintBlue = blue;
        faintBlue.setAlphaF(0.3f);
        const QImage expected = painted({104, 4, faintPurple, faintBlue}, 1);
        const QImage actual = painted({104, 4, purple, blue}, 1, {0.5, 0.3});
        QCOMPARE(compare(actual, expected).largest, 0);
        QVERIFY(compare(painted({104, 4, purple, blue}, 1), expected).largest > 0);
    }
};

QTEST_MAIN(TestGradientRing)
#include "tst_gradientring.moc"
