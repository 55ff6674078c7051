#include "platform/LogText.h"

namespace {

const QString cutMark = QStringLiteral("…[cut]");

QString escaped(char32_t c)
{
    switch (c) {
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    case '\t':
        return QStringLiteral("\\t");
    default:
        break;
    }
    const QString hex = QString::number(uint(c), 16).toUpper();
    return c <= 0xFF ? QStringLiteral("\\x") + hex.rightJustified(2, QLatin1Char('0'))
                     : QStringLiteral("\\u") + hex.rightJustified(4, QLatin1Char('0'));
}

// Quotes at most `limit` characters; `moreFollows` marks the result as cut even when `text` fits.
QString quote(const QString &text, qsizetype limit, bool moreFollows)
{
    QString quoted;
    quoted.reserve(qMin(text.size(), limit) + cutMark.size());
    qsizetype i = 0;
    for (qsizetype taken = 0; i < text.size() && taken < limit; ++taken) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        if (isControlCharacter(c))
            quoted += escaped(c);
        else if (!pair && text.at(i).isSurrogate())
            quoted += QChar(QChar::ReplacementCharacter); // half of a pair: not text
        else
            quoted += QStringView(text).mid(i, pair ? 2 : 1);
        i += pair ? 2 : 1;
    }
    if (moreFollows || i < text.size())
        quoted += cutMark;
    return quoted;
}

} // namespace

bool isControlCharacter(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QString quotedForLog(const QString &text, qsizetype limit)
{
    return quote(text, limit, false);
}

QString quotedForLog(const QByteArray &bytes, qsizetype limit)
{
    // Only what can be shown is decoded: a large body costs no more than its first characters. A UTF-8
    // character takes at most four bytes.
    const qsizetype head = qMin(bytes.size(), (limit + 1) * 4);
    return quote(QString::fromUtf8(bytes.constData(), head), limit, head < bytes.size());
}
