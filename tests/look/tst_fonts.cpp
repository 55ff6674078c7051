#include "look/Fonts.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTest>

// The icon font exists on Debian as TrueType, WOFF and WOFF2 files under one name; the icons must be drawn from
// the TrueType file, which is mapped from disk, not from a compressed one unpacked into memory.
class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void iconsAreDrawnFromTheTrueTypeFile()
    {
        const QString trueType = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation,
            QStringLiteral("fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
        if (trueType.isEmpty())
            QSKIP("the icon font's TrueType file is not installed");

        QVERIFY(loadFontDatabase());
        QFont icons(QStringLiteral("Material Icons"));
        icons.setPixelSize(24);
        QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setFont(icons);
        painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("\ue872")); // trash
        painter.end();

        int inked = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                inked += qAlpha(picture.pixel(x, y)) > 128;
        QVERIFY2(inked > 50, "the icon glyph was not drawn");

        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY2(maps.readAll().contains(QFile::encodeName(trueType)), "the icon font is not the mapped TrueType file");
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
