#pragma once

#include "saving/links/LinkRules.h"

#include <QString>

// A submitted link, read once: what the store keeps, which platform it belongs to, the video's id and what
// the platform's download service is asked with. Everything after the submit works on this value.
struct VideoLink
{
    enum class Problem {
        None,
        Empty,       // nothing but blanks: nothing is stored, nothing is asked
        NotAnAddress // does not form an address (or cannot be encoded): "URL is invalid"
    };

    Problem problem = Problem::Empty;
    QString text; // the normalised link, as stored
    LinkRules::Platform platform = LinkRules::Platform::None;
    QString videoId;      // empty when the link names none
    QString serviceValue; // YouTube: the video id; TikTok and Instagram: the link itself

    [[nodiscard]] static VideoLink read(const QString &entered, const LinkRules::Domains &domains);
    [[nodiscard]] static VideoLink read(const QString &entered)
    {
        return read(entered, LinkRules::Domains::fromConfig());
    }

    [[nodiscard]] bool isAddress() const { return problem == Problem::None; }
    // A link of one of the three platforms, with what its service needs.
    [[nodiscard]] bool canBeFetched() const
    {
        return isAddress() && platform != LinkRules::Platform::None && !serviceValue.isEmpty();
    }
    // "YouTube", "TikTok", "Instagram"; empty for none.
    [[nodiscard]] QString platformName() const;
};
