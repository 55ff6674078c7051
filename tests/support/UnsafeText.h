#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

// Text from outside that must not reach a terminal raw: each kind of control character inside an otherwise
// plain word, and the form it takes once quoted.
namespace UnsafeText {

// Adds the columns "text" (raw) and "quoted" and one row per kind of control character.
inline void addRows()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");
    QTest::addRow("ESC reset") << QString::fromUtf16(u"a\u001Bc") << QStringLiteral("a\\x1Bc");
    QTest::addRow("CSI colour") << QStringLiteral("a\x1b[31mred") << QStringLiteral("a\\x1B[31mred");
    QTest::addRow("CSI clear screen") << QStringLiteral("\x1b[2J") << QStringLiteral("\\x1B[2J");
    QTest::addRow("BEL") << QStringLiteral("a\x07") << QStringLiteral("a\\x07");
    QTest::addRow("CR") << QStringLiteral("fake\rreal") << QStringLiteral("fake\\rreal");
    QTest::addRow("newline") << QStringLiteral("one\ntwo") << QStringLiteral("one\\ntwo");
    QTest::addRow("DEL") << QStringLiteral("a\x7f") << QStringLiteral("a\\x7F");
    QTest::addRow("C1 CSI") << QString::fromUtf16(u"a\u009b31m") << QStringLiteral("a\\x9B31m");
    QTest::addRow("bidi override") << QString::fromUtf16(u"txt.\u202Eexe")
                                   << QStringLiteral("txt.\\u202Eexe");
}

// The first character of `output` (UTF-8) that a terminal would act on rather than show, as its code; 0 when
// there is none. Line breaks and tabs are allowed: the output's own lines and columns use them.
inline char32_t firstRawControl(const QByteArray &output)
{
    for (const char32_t c : QString::fromUtf8(output).toUcs4()) {
        if (c == '\n' || c == '\t')
            continue;
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f ||
            (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069))
            return c;
    }
    return 0;
}

} // namespace UnsafeText
