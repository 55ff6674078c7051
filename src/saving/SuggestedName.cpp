/*
 * Builds file names from a title, or from a platform and id. Refused characters become blanks and
 * the ends are tidied. Device names get a leading underscore, and the stem is cut to maxBytes
 * without splitting a character. freeIn numbers the name until no file in the folder has it.
 */
#include "saving/SuggestedName.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace SuggestedName {

namespace {

const QString extension = QStringLiteral(".mp4");

bool isRefused(char32_t c)
{
    static const QString refused = QStringLiteral("/\\\\:*?\"<>|");
    // Refused are the C0 and C1 controls with DEL, the listed ASCII characters, the line and
    // paragraph separators, and the bidirectional embedding, override and isolate controls. The
    // list is searched only below 0x80, where QChar(c) holds the whole code point.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c < 0x80 && refused.contains(QChar(c))) || c == 0x2028 ||
           c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The stem with every refused character made a blank, blanks folded, and no dots or blanks at its ends.
QString cleanStem(const QString &stem)
{
    QString clean;
    for (const char32_t c : stem.toUcs4())
        clean += isRefused(c) ? QStringLiteral(" ") : QString::fromUcs4(&c, 1);
    // simplified() turns each run of white space into one blank and trims, so " ..a:b.. " ends as
    // "a b" after the ends are stripped.
    clean = clean.simplified();
    static const QRegularExpression dotsOrBlanksAtEnds(QStringLiteral("^[.\\s]+|[.\\s]+$"));
    clean.remove(dotsOrBlanksAtEnds);
    static const QRegularExpression deviceName(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    // The match ignores case and allows an extension, so "com1.txt" becomes "_com1.txt".
    if (deviceName.match(clean).hasMatch())
        clean.prepend(QLatin1Char('_'));
    return clean;
}

// At most `bytes` of UTF-8, never half a character.
QString cutToBytes(const QString &text, qsizetype bytes)
{
    QString cut;
    qsizetype used = 0;
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        used += character.toUtf8().size();
        // For a limit of 3, "aéé" gives "aé": "a" takes 1 byte and "é" 2, and the next "é" would
        // make 5.
        if (used > bytes)
            break;
        cut += character;
    }
    return cut.trimmed();
}

} // namespace

QString forVideo(const QString &title, const QString &platform, const QString &videoId)
{
    // The title goes through safeFileName with ".mp4" appended, so "clip.avi" becomes
    // "clip.avi.mp4".
    if (!cleanStem(title).isEmpty())
        return safeFileName(title + extension);
    if (!videoId.isEmpty())
        return safeFileName(platform + QLatin1Char(' ') + videoId + extension);
    return safeFileName((platform.isEmpty() ? QStringLiteral("Video") : platform + QStringLiteral(" video")) +
                        extension);
}

QString safeFileName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = name.mid(dot);
    // dot > 0 rules out a leading dot. The suffix may have at most five characters after the dot
    // and must survive cleaning unchanged; otherwise ".mp4" is appended instead.
    const bool hasExtension = dot > 0 && suffix.size() <= 6 && cleanStem(suffix.mid(1)) == suffix.mid(1);
    const QString ending = hasExtension ? suffix.toLower() : extension;
    QString stem = cleanStem(hasExtension ? name.left(dot) : name);
    // The stem is cleaned again because the cut can leave a dot at the end.
    stem = cleanStem(cutToBytes(stem, maxBytes - ending.toUtf8().size()));
    return (stem.isEmpty() ? QStringLiteral("Video") : stem) + ending;
}

QString freeIn(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(name)))
        return name;
    const QFileInfo info(name);
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // Numbering starts at 2: with "clip.mp4" taken, "clip (2).mp4" is tried, then "clip (3).mp4",
    // and the stem is shortened so the whole name still fits maxBytes.
    for (int n = 2;; ++n) {
        const QString numbered = QStringLiteral(" (%1)").arg(n);
        const QString candidate =
            cutToBytes(stem, maxBytes - (numbered + suffix).toUtf8().size()) + numbered + suffix;
        if (!QFileInfo::exists(dir.filePath(candidate)))
            return candidate;
    }
}

} // namespace SuggestedName
