#include "saving/links/LinkRules.h"

#include "saving/links/UriReference.h"

#include <QStringList>
#include <QUrl>

#include <optional>

namespace {

QString percentDecoded(QStringView text)
{
    return QUrl::fromPercentEncoding(text.toLatin1());
}

// The path's components, decoded; empty components (doubled or trailing slashes) are not components.
QStringList pathComponents(const QString &path)
{
    QStringList components;
    for (const QStringView part : QStringView(path).split(u'/', Qt::SkipEmptyParts))
        components.append(percentDecoded(part));
    return components;
}

// The value of the first query item named "v": empty optional when there is no such item or it has no "=".
std::optional<QString> firstVItem(const QString &query)
{
    for (const QStringView item : QStringView(query).split(u'&')) {
        const qsizetype equals = item.indexOf(u'=');
        if (percentDecoded(equals < 0 ? item : item.left(equals)) != QLatin1String("v"))
            continue;
        if (equals < 0)
            return std::nullopt;
        return percentDecoded(item.mid(equals + 1));
    }
    return std::nullopt;
}

// A host or domain as compared: lower case, without the root's trailing dot ("YouTube.com." is
// youtube.com). Escapes stay as written, so a host spelt with them matches no platform and goes nowhere.
QString comparableHost(QStringView host)
{
    QString comparable = host.toString().toLower();
    if (comparable.endsWith(u'.'))
        comparable.chop(1);
    return comparable;
}

// The host is the domain or one of its subdomains; "notyoutube.com" and "youtube.com.evil.example" are not.
bool isWithin(const QString &host, QStringView domain)
{
    const QString wanted = comparableHost(domain);
    if (wanted.isEmpty() || !host.endsWith(wanted))
        return false;
    return host.size() == wanted.size() || host.at(host.size() - wanted.size() - 1) == u'.';
}

// The link's host in comparable form, or empty text when the link is no address with a host. The host is
// what the request would reach: user information ("youtube.com@evil.example") and port are not part of it.
QString hostOf(const QString &link)
{
    const auto address = link.isEmpty() ? std::nullopt : UriReference::parse(link);
    return address ? comparableHost(address->host) : QString();
}

bool isYouTubeHost(const QString &host, const LinkRules::Domains &domains)
{
    return isWithin(host, domains.youTube) || isWithin(host, domains.youTubeShort);
}

constexpr QStringView tikTokDomain = u"tiktok.com";

// The scheme's length when the text begins with "http://" or "https://" in any case, else 0.
qsizetype webSchemeLength(QStringView text)
{
    for (const QLatin1String scheme : {QLatin1String("http"), QLatin1String("https")}) {
        if (text.startsWith(scheme, Qt::CaseInsensitive) && text.mid(scheme.size()).startsWith(u"://"))
            return scheme.size();
    }
    return 0;
}

} // namespace

namespace LinkRules {

QString normalizeLink(const QString &entered)
{
    QString link = entered.trimmed();
    if (link.isEmpty())
        return link;
    if (const qsizetype schemeLength = webSchemeLength(link))
        return link.replace(0, schemeLength, link.left(schemeLength).toLower());
    return QStringLiteral("https://") + link;
}

bool formsAddress(const QString &text)
{
    return !text.isEmpty() && UriReference::parse(text).has_value();
}

QString encodeQueryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

Platform classifyLink(const QString &link, const Domains &domains)
{
    const QString host = hostOf(link);
    if (host.isEmpty())
        return Platform::None;
    if (isWithin(host, tikTokDomain))
        return Platform::TikTok;
    if (isYouTubeHost(host, domains))
        return Platform::YouTube;
    if (isWithin(host, domains.instagram))
        return Platform::Instagram;
    return Platform::None;
}

QString extractYouTubeID(const QString &link, const Domains &domains)
{
    const auto address = link.isEmpty() ? std::nullopt : UriReference::parse(link);
    if (!address || address->host.isEmpty())
        return {};
    const QString host = comparableHost(address->host);
    if (isWithin(host, domains.youTubeShort)) {
        const QStringList components = pathComponents(address->path);
        return components.isEmpty() ? QString() : components.last();
    }
    if (!isWithin(host, domains.youTube))
        return {};
    if (address->query) {
        if (const auto id = firstVItem(*address->query))
            return *id;
    }
    const QStringList components = pathComponents(address->path);
    return components.contains(QStringLiteral("shorts")) ? components.last() : QString();
}

} // namespace LinkRules
