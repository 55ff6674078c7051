// How a message of the chat service is put on the screen.
#include "tools/PlotFailure.h"

#include <QTest>

// Checks shownServiceMessage(): runs of white space and line breaks, tabs and Unicode separators
// included, become single spaces and the ends are trimmed. Control and direction-formatting
// characters are dropped, and so are unpaired surrogates. Text longer than 160 characters is cut
// and ends in an ellipsis.
class TestPlotFailure final : public QObject
{
    Q_OBJECT

private slots:
    void serviceMessageAsShown_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const QString emoji = QString::fromUtf16(u"\U0001F600");
        QTest::addRow("short") << "Rate limit reached"
                               << "Rate limit reached";
        QTest::addRow("breaks and tabs as single spaces")
            << QString::fromUtf16(u" one\r\n\ttwo\u2028three\u0085four ") << "one two three four";
        // Only the control characters go; the printable "[2J" after the escape stays.
        QTest::addRow("controls left out")
            << QString::fromUtf16(u"\u001B[2Jred\u0007\u007F\u009B\u202Eflip\u2066ped") << "[2Jredflipped";
        QTest::addRow("half a surrogate pair left out")
            << QString(QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b")) << "ab";
        QTest::addRow("emoji kept") << QStringLiteral("ok ") + emoji << QStringLiteral("ok ") + emoji;
        // 200 characters with no space are cut to exactly 160, plus U+2026.
        QTest::addRow("one long word cut at the limit")
            << QString(200, QLatin1Char('x')) << QString(160, QLatin1Char('x')) + QChar(0x2026);
        // The emoji would fill positions 159 and 160, so the cut falls before it and leaves 159
        // characters.
        QTest::addRow("never half of a pair at the cut")
            << QString(159, QLatin1Char('x')) + emoji + QString(50, QLatin1Char('y'))
            << QString(159, QLatin1Char('x')) + QChar(0x2026);
        // With a space at index 150 the cut moves back to it, and the space itself is dropped.
        QTest::addRow("cut at a near space")
            << QString(150, QLatin1Char('x')) + QStringLiteral(" ") + QString(50, QLatin1Char('y'))
            << QString(150, QLatin1Char('x')) + QChar(0x2026);
        // Exactly 160 characters fit and get no ellipsis.
        QTest::addRow("exactly the limit")
            << QString(160, QLatin1Char('x')) << QString(160, QLatin1Char('x'));
    }

    void serviceMessageAsShown()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(shownServiceMessage(message), shown);
    }
};

QTEST_GUILESS_MAIN(TestPlotFailure)
#include "tst_plotfailure.moc"
