/*
 * Reads an entered link once. Blank text stays Empty, and text that does not form an address
 * becomes NotAnAddress. Otherwise the normalised text is classified by platform and its video id
 * is extracted. YouTube ids come from LinkRules, while TikTok and Instagram ids are picked from
 * the percent-decoded path segments of the parsed link.
 */
#include "saving/links/VideoLink.h"

#include "saving/links/UriReference.h"

#include <QStringList>
#include <QUrl>

namespace {

QStringList pathComponents(const QString &link)
{
    const auto address = UriReference::parse(link);
    QStringList components;
    // A link that parse() refuses yields no segments, hence an empty id.
    if (!address)
        return components;
    for (const QStringView part : QStringView(address->path).split(u'/', Qt::SkipEmptyParts))
        components.append(QUrl::fromPercentEncoding(part.toLatin1()));
    return components;
}

// The component after the first of `markers`, or the last component when `lastOtherwise`.
QString componentAfter(const QStringList &components, const QStringList &markers, bool lastOtherwise)
{
    // i + 1 < size keeps a marker that is the last segment from matching: ["@u","video","7"] gives
    // "7", while ["reel"] gives nothing.
    for (qsizetype i = 0; i + 1 < components.size(); ++i) {
        if (markers.contains(components.at(i)))
            return components.at(i + 1);
    }
    return lastOtherwise && !components.isEmpty() ? components.last() : QString();
}

QString videoIdOf(const QString &link, LinkRules::Platform platform, const LinkRules::Domains &domains)
{
    switch (platform) {
    case LinkRules::Platform::YouTube:
        return LinkRules::extractYouTubeID(link, domains);
    case LinkRules::Platform::TikTok: // tiktok.com/@user/video/<id>, or a short link vm.tiktok.com/<code>/
        return componentAfter(pathComponents(link), {QStringLiteral("video")}, true);
    case LinkRules::Platform::Instagram: // instagram.com/reel/<id>/, /p/<id>/, /tv/<id>/
        return componentAfter(
            pathComponents(link),
            {QStringLiteral("reel"), QStringLiteral("reels"), QStringLiteral("p"), QStringLiteral("tv")},
            false);
    case LinkRules::Platform::None:
        break;
    }
    return {};
}

} // namespace

VideoLink VideoLink::read(const QString &entered, const LinkRules::Domains &domains)
{
    VideoLink link;
    if (entered.trimmed().isEmpty())
        return link;
    link.text = LinkRules::normalizeLink(entered);
    if (!LinkRules::formsAddress(link.text)) {
        link.problem = Problem::NotAnAddress;
        return link;
    }
    link.problem = Problem::None;
    link.platform = LinkRules::classifyLink(link.text, domains);
    link.videoId = videoIdOf(link.text, link.platform, domains);
    // YouTube's service is asked with the id and the others with the whole link, so a YouTube link
    // without an id leaves serviceValue empty.
    link.serviceValue = link.platform == LinkRules::Platform::YouTube ? link.videoId : link.text;
    return link;
}

QString VideoLink::platformName() const
{
    switch (platform) {
    case LinkRules::Platform::YouTube:
        return QStringLiteral("YouTube");
    case LinkRules::Platform::TikTok:
        return QStringLiteral("TikTok");
    case LinkRules::Platform::Instagram:
        return QStringLiteral("Instagram");
    case LinkRules::Platform::None:
        break;
    }
    return {};
}
