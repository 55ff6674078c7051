#include "saving/job/SuggestedName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

namespace SuggestedName {

namespace {

const QString extension = QStringLiteral(".mp4");

bool isRefused(char32_t c)
{
    static const QString refused = QStringLiteral("/\\\\:*?\"<>|");
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c < 0x80 && refused.contains(QChar(c))) || c == 0x2028 ||
           c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The stem with every refused character made a blank, blanks folded, and no dots or blanks at its ends.
QString cleanStem(const QString &stem)
{
    QString clean;
    for (const char32_t c : stem.toUcs4())
        clean += isRefused(c) ? QStringLiteral(" ") : QString::fromUcs4(&c, 1);
    clean = clean.simplified();
    static const QRegularExpression dotsOrBlanksAtEnds(QStringLiteral("^[.\\s]+|[.\\s]+$"));
    clean.remove(dotsOrBlanksAtEnds);
    static const QRegularExpression deviceName(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\\..*)?$"),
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

QString forVideo(const QString &title, const QString &platform, const QString &videoId)
{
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
    const bool hasExtension = dot > 0 && suffix.size() <= 6 && cleanStem(suffix.mid(1)) == suffix.mid(1);
    const QString ending = hasExtension ? suffix.toLower() : extension;
    QString stem = cleanStem(hasExtension ? name.left(dot) : name);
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
