/*
 * Splits a URI-reference into its parts and checks each part against the character rules of RFC
 * 3986. parse() cuts off the fragment, then the query, then a scheme and a "//" authority, which
 * leaves the path. Each piece is checked with consistsOf for the characters allowed in its place.
 * A bracketed host must be an IPv6 or IPvFuture literal, while any other host only has to pass the
 * reg-name check. Any failed check makes parse() return nothing.
 */
#include "saving/links/UriReference.h"

#include <QList>
#include <QStringView>

#include <string_view>

namespace {

bool isAlpha(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
bool isHexDigit(QChar c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Non-ASCII is rejected first because the char cast truncates: U+012D would otherwise become 0x2D
// and match '-'.
bool isOneOf(QChar c, std::string_view set)
{
    return c.unicode() < 128 && set.find(char(c.unicode())) != std::string_view::npos;
}

bool isUnreserved(QChar c)
{
    return isAlpha(c) || isDigit(c) || isOneOf(c, "-._~");
}

bool allOf(QStringView text, bool (*accepts)(QChar))
{
    for (const QChar c : text) {
        if (!accepts(c))
            return false;
    }
    return true;
}

// Every character is unreserved, a sub-delimiter, one of `extra`, or part of a complete percent escape.
bool consistsOf(QStringView text, std::string_view extra)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'%') {
            // An escape needs two hex digits after '%'. In "a%4" (size 3), i is 1 and i + 2 is 3,
            // so it fails.
            if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2]))
                return false;
            i += 2;
        } else if (!isUnreserved(c) && !isOneOf(c, "!$&'()*+,;=") && !isOneOf(c, extra)) {
            return false;
        }
    }
    return true;
}

bool isScheme(QStringView text)
{
    if (text.isEmpty() || !isAlpha(text.front()))
        return false;
    return allOf(text, [](QChar c) { return isAlpha(c) || isDigit(c) || isOneOf(c, "+-."); });
}

bool isDecOctet(QStringView text)
{
    if (text.isEmpty() || text.size() > 3 || !allOf(text, isDigit))
        return false;
    // Leading zeros are refused but "0" alone is allowed, so "01" fails, and "256" fails the range
    // check.
    return (text.size() == 1 || text.front() != u'0') && text.toInt() <= 255;
}

bool isIPv4(QStringView text)
{
    const auto parts = text.split(u'.');
    return parts.size() == 4 && isDecOctet(parts[0]) && isDecOctet(parts[1]) && isDecOctet(parts[2]) &&
           isDecOctet(parts[3]);
}

// The number of 16-bit pieces on one side of "::" (an IPv4 tail counts two), or -1 when malformed.
int countPieces(QStringView side, bool ipv4TailAllowed)
{
    if (side.isEmpty())
        return 0;
    const auto pieces = side.split(u':');
    int count = 0;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QStringView piece = pieces[i];
        // Only the last piece may be a dotted IPv4 tail, and it counts as two 16-bit pieces.
        if (ipv4TailAllowed && i == pieces.size() - 1 && piece.contains(u'.')) {
            if (!isIPv4(piece))
                return -1;
            count += 2;
        } else if (piece.isEmpty() || piece.size() > 4 || !allOf(piece, isHexDigit)) {
            return -1;
        } else {
            ++count;
        }
    }
    return count;
}

bool isIPv6(QStringView text)
{
    const qsizetype gap = text.indexOf(u"::");
    if (gap < 0)
        return countPieces(text, true) == 8;
    // A second "::" is refused. Searching from gap + 1 also catches ":::", whose second match
    // starts at 1.
    if (text.indexOf(u"::", gap + 1) >= 0)
        return false;
    const int before = countPieces(text.left(gap), false);
    const int after = countPieces(text.mid(gap + 2), true);
    // "::" stands for at least one zero piece, so both sides together may hold at most seven:
    // "1::2:3" counts 1 + 2.
    return before >= 0 && after >= 0 && before + after <= 7;
}

bool isIPvFuture(QStringView text)
{
    if (text.size() < 4 || (text.front() != u'v' && text.front() != u'V'))
        return false;
    const qsizetype dot = text.indexOf(u'.');
    // dot < 2 needs a hex digit between 'v' and the dot, and a dot at the end leaves nothing after
    // it.
    if (dot < 2 || dot == text.size() - 1 || !allOf(text.mid(1, dot - 1), isHexDigit))
        return false;
    return !text.mid(dot + 1).contains(u'%') && consistsOf(text.mid(dot + 1), ":");
}

bool parseAuthority(QStringView authority, UriReference &reference)
{
    // User info ends at the first '@'. Any later '@' stays in the host and fails its check.
    const qsizetype at = authority.indexOf(u'@');
    if (at >= 0) {
        reference.userInfo = authority.left(at).toString();
        if (!consistsOf(reference.userInfo, ":"))
            return false;
        authority = authority.mid(at + 1);
    }
    QStringView host = authority;
    QStringView port;
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        if (close < 0)
            return false;
        const QStringView literal = authority.mid(1, close - 1);
        if (!isIPv6(literal) && !isIPvFuture(literal))
            return false;
        host = authority.left(close + 1);
        const QStringView after = authority.mid(close + 1);
        if (!after.isEmpty() && !after.startsWith(u':'))
            return false;
        port = after.mid(1);
    } else {
        // The first colon splits host from port. A second colon ends up in the port and fails the
        // digit check.
        const qsizetype colon = authority.indexOf(u':');
        if (colon >= 0) {
            host = authority.left(colon);
            port = authority.mid(colon + 1);
        }
        if (!consistsOf(host, ""))
            return false;
    }
    reference.host = host.toString();
    reference.port = port.toString();
    // An empty port passes, so "host:" is accepted with an empty port.
    return allOf(port, isDigit);
}

// Moves what follows the first `separator` out of `rest` (the fragment, then the query) and checks it.
bool splitOffTail(QStringView &rest, QChar separator, std::optional<QString> &tail)
{
    const qsizetype at = rest.indexOf(separator);
    if (at < 0)
        return true;
    tail = rest.mid(at + 1).toString();
    rest = rest.left(at);
    return consistsOf(*tail, ":@/?");
}

} // namespace

std::optional<UriReference> UriReference::parse(const QString &text)
{
    UriReference reference;
    QStringView rest(text);
    // The fragment goes first so that a '?' inside it is not taken as the start of the query.
    if (!splitOffTail(rest, u'#', reference.fragment) || !splitOffTail(rest, u'?', reference.query))
        return std::nullopt;
    // A colon before the first slash ends a scheme; a relative path may not hold one in its first segment.
    const qsizetype colon = rest.indexOf(u':');
    const qsizetype slash = rest.indexOf(u'/');
    if (colon >= 0 && (slash < 0 || colon < slash)) {
        if (!isScheme(rest.left(colon)))
            return std::nullopt;
        reference.scheme = rest.left(colon).toString();
        rest = rest.mid(colon + 1);
    }
    if (rest.startsWith(u"//")) {
        reference.hasAuthority = true;
        // The authority runs to the next '/' after the "//", since '?' and '#' are already cut
        // off.
        const qsizetype end = rest.indexOf(u'/', 2);
        if (!parseAuthority(end < 0 ? rest.mid(2) : rest.mid(2, end - 2), reference))
            return std::nullopt;
        rest = end < 0 ? QStringView() : rest.mid(end);
    }
    if (!consistsOf(rest, ":@/"))
        return std::nullopt;
    reference.path = rest.toString();
    return reference;
}
