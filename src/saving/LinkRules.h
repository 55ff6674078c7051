#pragma once

#include <QString>

#include <optional>

// The rules a submitted link goes through before any request: normalising, the address check, the two
// encodings, the platform test and the YouTube id. Pure functions on text; QtCore only.
namespace LinkRules {

enum class Platform { None, TikTok, YouTube, Instagram };

// The platform domains the link tests look for.
struct Domains
{
    QString youTube;
    QString youTubeShort;
    QString instagram;

    // The domains of the app's settings (LinkRulesConfig.cpp, kept apart so the rules need QtCore only).
    [[nodiscard]] static Domains fromConfig();
};

// Trims blanks and line breaks from both ends and puts "https://" in front unless the text begins with
// "http://" or "https://" (case-sensitive).
[[nodiscard]] QString normalizeLink(const QString &entered);

// The one test of the app for "the text forms an address": a non-empty, strict RFC 3986 URI-reference.
[[nodiscard]] bool formsAddress(const QString &text);

// The validity step of a submitted link: keeps letters, digits and -._~!$&'()*+,;=:/?@ and escapes every
// other UTF-8 byte (upper-case hex), "%" included. Fails only for text that is not valid UTF-16.
[[nodiscard]] std::optional<QString> queryEncode(const QString &link);

// A value as it is inserted into a service's query: everything but the RFC 3986 unreserved characters is
// escaped, so the value can never add or change a parameter of the request.
[[nodiscard]] QString encodeQueryValue(const QString &value);

// Case-sensitive substring tests anywhere in the link: "tok" first, then the YouTube domains, then Instagram.
// An empty domain matches nothing.
[[nodiscard]] Platform classifyLink(const QString &link, const Domains &domains);

// The video id of a YouTube link (short link: last path component; watch link: the first "v" item, even
// when empty; else a "shorts" link's last path component), or empty text.
[[nodiscard]] QString extractYouTubeID(const QString &link, const Domains &domains);

} // namespace LinkRules
