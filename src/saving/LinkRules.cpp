/*
 * Text rules for submitted links, each a pure function. Normalising adds a scheme, formsAddress
 * and queryEncode decide acceptance, and classifyLink picks a platform by substring.
 * extractYouTubeID parses the address and takes the id from its path or query, depending on which
 * configured domain the host contains.
 */
#include "saving/LinkRules.h"

#include "saving/UriReference.h"

#include <QStringList>
#include <QUrl>

namespace {

QString percentDecoded(QStringView text)
{
    return QUrl::fromPercentEncoding(text.toLatin1());
}

// The path's components, decoded; empty components (doubled or trailing slashes) are not components.
QStringList pathComponents(const QString &path)
{
    QStringList components;
    // For example, "/a//b/" gives "a" and "b".
    for (const QStringView part : QStringView(path).split(u'/', Qt::SkipEmptyParts))
        components.append(percentDecoded(part));
    return components;
}

// The value of the first query item named "v": empty optional when there is no such item or it has no "=".
std::optional<QString> firstVItem(const QString &query)
{
    for (const QStringView item : QStringView(query).split(u'&')) {
        const qsizetype equals = item.indexOf(u'=');
        // The item name is decoded before the test, so "%76=x" counts as a "v" item.
        if (percentDecoded(equals < 0 ? item : item.left(equals)) != QLatin1String("v"))
            continue;
        // The first "v" item decides even without "=": for "v&v=abc" the answer is empty, not
        // "abc".
        if (equals < 0)
            return std::nullopt;
        return percentDecoded(item.mid(equals + 1));
    }
    return std::nullopt;
}

bool containsDomain(const QString &text, const QString &domain)
{
    // Without the emptiness test an empty domain would match every text, since every text contains
    // the empty string.
    return !domain.isEmpty() && text.contains(domain, Qt::CaseSensitive);
}

} // namespace

namespace LinkRules {

QString normalizeLink(const QString &entered)
{
    const QString link = entered.trimmed();
    if (link.startsWith(u"http://") || link.startsWith(u"https://"))
        return link;
    return QStringLiteral("https://") + link;
}

bool formsAddress(const QString &text)
{
    return !text.isEmpty() && UriReference::parse(text).has_value();
}

std::optional<QString> queryEncode(const QString &link)
{
    if (!QStringView(link).isValidUtf16())
        return std::nullopt;
    // Letters, digits and -._~ are kept by default, and the listed characters are kept as well.
    return QString::fromLatin1(QUrl::toPercentEncoding(link, QByteArrayLiteral("!$&'()*+,;=:/?@")));
}

QString encodeQueryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

Platform classifyLink(const QString &link, const Domains &domains)
{
    if (link.contains(u"tok"))
        return Platform::TikTok;
    if (containsDomain(link, domains.youTube) || containsDomain(link, domains.youTubeShort))
        return Platform::YouTube;
    if (containsDomain(link, domains.instagram))
        return Platform::Instagram;
    return Platform::None;
}

QString extractYouTubeID(const QString &link, const Domains &domains)
{
    const auto address = link.isEmpty() ? std::nullopt : UriReference::parse(link);
    if (!address || address->host.isEmpty())
        return {};
    // The host is tested for containment, not equality, and the short domain comes first. Its id
    // is the last path component, so "/abc/" gives "abc".
    if (containsDomain(address->host, domains.youTubeShort)) {
        const QStringList components = pathComponents(address->path);
        return components.isEmpty() ? QString() : components.last();
    }
    if (!containsDomain(address->host, domains.youTube))
        return {};
    if (address->query) {
        // A "v=" item gives the empty id and ends the search, so the path is not tried.
        if (const auto id = firstVItem(*address->query))
            return *id;
    }
    const QStringList components = pathComponents(address->path);
    return components.contains(QStringLiteral("shorts")) ? components.last() : QString();
}

} // namespace LinkRules
