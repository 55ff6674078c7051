#include "saving/job/SuggestedName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

namespace SuggestedName {

namespace {

const QString defaultExtension = QStringLiteral(".mp4");

// Characters nobody sees: format characters (direction marks, embeddings, overrides and isolates, zero-width
// characters, the byte order mark, the word joiner, the soft hyphen, ...) and the fillers that show as blank
// space. A name keeps none of them, so that it reads as what it is: an override can make "exe.mp4" look like
// "mp4.exe", and thirty fillers push the real extension out of sight.
bool isInvisible(char32_t c)
{
    return QChar::category(c) == QChar::Other_Format || c == 0x115F || c == 0x1160 || c == 0x2800 ||
           c == 0x3164 || c == 0xFFA0;
}

// Characters drawn like a slash or a backslash: a name with one would look like a path.
bool looksLikeASlash(char32_t c)
{
    return c == 0x2044 || c == 0x2215 || c == 0x2216 || c == 0x29F5 || c == 0x29F8 || c == 0x29F9 ||
           c == 0xFE68 || c == 0xFF0F || c == 0xFF3C;
}

bool isRefused(char32_t c)
{
    static const QString refused = QStringLiteral("/\\\\:*?\"<>|");
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c < 0x80 && refused.contains(QChar(c))) || c == 0x2028 ||
           c == 0x2029 || looksLikeASlash(c);
}

QString withoutInvisibles(const QString &text)
{
    QString visible;
    for (const char32_t c : text.toUcs4()) {
        if (!isInvisible(c))
            visible += QString::fromUcs4(&c, 1);
    }
    return visible;
}

// The stem with invisible characters gone, every refused character made a blank, blanks folded, and no dots
// or blanks at its ends.
QString cleanStem(const QString &stem)
{
    QString clean;
    for (const char32_t c : withoutInvisibles(stem).toUcs4())
        clean += isRefused(c) ? QStringLiteral(" ") : QString::fromUcs4(&c, 1);
    clean = clean.simplified();
    static const QRegularExpression dotsOrBlanksAtEnds(QStringLiteral("^[.\\s]+|[.\\s]+$"));
    clean.remove(dotsOrBlanksAtEnds);
    // Windows takes COM¹ for COM1 too.
    static const QRegularExpression deviceName(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9\u00B9\u00B2\u00B3]|LPT[0-9\u00B9\u00B2\u00B3])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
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
        if (used > bytes)
            break;
        cut += character;
    }
    return cut.trimmed();
}

// Any entry takes a name, a symlink too, whether or not it points anywhere: a file saved under that name
// would replace it, or be written where it points.
bool isTaken(const QString &path)
{
    struct stat entry;
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0;
}

} // namespace

QString forVideo(const QString &title, const QString &platform, const QString &videoId,
                 const QString &extension)
{
    QString stem = cleanStem(title);
    if (stem.endsWith(extension, Qt::CaseInsensitive)) // the title names a file of this kind already
        stem.chop(extension.size());
    if (!cleanStem(stem).isEmpty())
        return safeFileName(stem + extension);
    if (!videoId.isEmpty())
        return safeFileName(platform + QLatin1Char(' ') + videoId + extension);
    return safeFileName((platform.isEmpty() ? QStringLiteral("Video") : platform + QStringLiteral(" video")) +
                        extension);
}

QString safeFileName(const QString &name)
{
    const QString visible = withoutInvisibles(name);
    const qsizetype dot = visible.lastIndexOf(QLatin1Char('.'));
    const QString suffix = visible.mid(dot);
    const bool hasExtension = dot > 0 && suffix.size() <= 6 && cleanStem(suffix.mid(1)) == suffix.mid(1);
    const QString ending = hasExtension ? suffix.toLower() : defaultExtension;
    QString stem = cleanStem(hasExtension ? visible.left(dot) : visible);
    stem = cleanStem(cutToBytes(stem, maxBytes - ending.toUtf8().size()));
    return (stem.isEmpty() ? QStringLiteral("Video") : stem) + ending;
}

QString freeIn(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString candidate = numbered(name, n);
        if (!isTaken(dir.filePath(candidate)))
            return candidate;
    }
}

QString numbered(const QString &name, int n)
{
    if (n < 2)
        return name;
    const QFileInfo info(name);
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString number = QStringLiteral(" (%1)").arg(n);
    return cutToBytes(stem, maxBytes - (number + suffix).toUtf8().size()) + number + suffix;
}

} // namespace SuggestedName
