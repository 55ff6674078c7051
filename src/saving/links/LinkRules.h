#pragma once

#include <QString>

// The rules a submitted link goes through before any request: normalising, the address check, the encoding
// of a service's query value, the platform test and the YouTube id. Pure functions on text; QtCore only.
namespace LinkRules {

enum class Platform { None, TikTok, YouTube, Instagram };

// The platform domains the link tests compare hosts with (TikTok's, tiktok.com, is no setting).
struct Domains
{
    QString youTube;
    QString youTubeShort;
    QString instagram;

    // The domains of the app's settings (LinkRulesConfig.cpp, kept apart so the rules need QtCore only).
    [[nodiscard]] static Domains fromConfig();
};

// Trims blanks and line breaks from both ends and puts "https://" in front unless the text begins with
// "http://" or "https://" in any case; such a scheme is kept, lower-cased ("HTTPS://a.com" is
// "https://a.com"). Text that is empty after trimming stays empty: it is no link.
[[nodiscard]] QString normalizeLink(const QString &entered);

// The one test of the app for "the text forms an address": a non-empty, strict RFC 3986 URI-reference.
[[nodiscard]] bool formsAddress(const QString &text);

// A value as it is inserted into a service's query: everything but the RFC 3986 unreserved characters is
// escaped, so the value can never add or change a parameter of the request.
[[nodiscard]] QString encodeQueryValue(const QString &value);

// The platform of the link's host (case-insensitive, a trailing dot ignored, user information and port not
// part of it): TikTok for tiktok.com and every subdomain of it, YouTube for a YouTube domain or one of its
// subdomains, Instagram likewise. Nothing else counts: a domain in the path, query or user information, or
// a host that merely ends in the same letters ("notyoutube.com"). An empty domain matches nothing.
[[nodiscard]] Platform classifyLink(const QString &link, const Domains &domains);

// The video id of a YouTube link, its host tested as classifyLink does (short-link host: last path
// component; other YouTube host: the first "v" item, even when empty; else a "shorts" link's last path
// component), or empty text.
[[nodiscard]] QString extractYouTubeID(const QString &link, const Domains &domains);

} // namespace LinkRules
