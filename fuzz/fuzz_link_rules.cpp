#include "saving/links/LinkRules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool isUnreserved(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
           c == u'.' || c == u'_' || c == u'~';
}

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void exercise(const QString &text)
{
    const LinkRules::Domains domains{QStringLiteral("youtube.com"), QStringLiteral("youtu.be"),
                                     QStringLiteral("instagram.com")};
    const QString link = LinkRules::normalizeLink(text);
    require(link.isEmpty() == text.trimmed().isEmpty());
    require(link.isEmpty() || link.startsWith(u"http://") || link.startsWith(u"https://"));
    (void)LinkRules::formsAddress(text);
    const LinkRules::Platform platform = LinkRules::classifyLink(link, domains);
    (void)LinkRules::extractYouTubeID(text, domains);
    // An id comes only from a link on a YouTube host.
    require(LinkRules::extractYouTubeID(link, domains).isEmpty() || platform == LinkRules::Platform::YouTube);

    // The host alone decides: whatever follows it cannot make another site's link a platform's.
    const QString elsewhere = QStringLiteral("https://intranet.example/x?");
    require(LinkRules::classifyLink(elsewhere + text, domains) == LinkRules::Platform::None);
    require(LinkRules::classifyLink(QStringLiteral("https://intranet/") + text, domains) ==
            LinkRules::Platform::None);

    // Broken UTF-16 never forms an address.
    require(!LinkRules::formsAddress(text) || QStringView(text).isValidUtf16());

    // An inserted value is unreserved characters and escapes only: it cannot add a parameter.
    const QString value = LinkRules::encodeQueryValue(text);
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'%')
            i += 2;
        else
            require(isUnreserved(value[i]));
    }
    require(LinkRules::formsAddress(QStringLiteral("https://a.example/dl?id=") + value));

    // A watch link carries any id there and back, as UTF-8 decoding gives it (a leading BOM is dropped).
    const QString watch = QStringLiteral("https://www.youtube.com/watch?v=") + value;
    require(LinkRules::classifyLink(watch, domains) == LinkRules::Platform::YouTube);
    if (QStringView(text).isValidUtf16())
        require(LinkRules::extractYouTubeID(watch, domains) == QString::fromUtf8(text.toUtf8()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    exercise(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    // The same bytes as UTF-16 code units, lone surrogates and all.
    std::vector<char16_t> units(size / 2);
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    exercise(QString(reinterpret_cast<const QChar *>(units.data()), qsizetype(units.size())));
    return 0;
}
