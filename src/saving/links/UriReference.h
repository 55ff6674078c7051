#pragma once

#include <QString>

#include <optional>

// A text split into the parts of an RFC 3986 URI-reference, as written (nothing decoded or normalised).
// parse() is strict: every character must be one RFC 3986 allows where it stands, so blanks, control
// characters, non-ASCII letters and stray "%", "#", "[", "]", "\", "<", ">" or quotes make it fail.
struct UriReference
{
    QString scheme;            // empty for a relative reference
    bool hasAuthority = false; // "//" was present (the host may still be empty)
    QString userInfo;
    QString host; // a bracketed IP literal keeps its brackets
    QString port;
    QString path;
    std::optional<QString> query;
    std::optional<QString> fragment;

    [[nodiscard]] static std::optional<UriReference> parse(const QString &text);
};
