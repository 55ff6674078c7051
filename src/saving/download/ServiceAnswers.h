#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>

// What a download service's answer body yields: the address of the video file, or nothing and the line
// to log about it. Only http and https addresses are ever accepted: the answer decides what is fetched. Text
// of the answer inside a log line is quoted (control characters escaped, cut short).
struct ServiceAnswer
{
    std::optional<QUrl> fileUrl;
    QString logLine; // empty: log nothing
    QString title;   // the video's title, when the answer gives one as a top-level "title" string
};

// {"downloadUrl": "<address>"}
[[nodiscard]] ServiceAnswer parseTikTokAnswer(const QByteArray &body);
// {"formats": [{"mimeType": "...mp4...", "url": "<address>"}, ...]}: the first mp4 format decides.
[[nodiscard]] ServiceAnswer parseYouTubeAnswer(const QByteArray &body);
// {"media": [{"url": "<address>"}, ...]}: only the first item counts.
[[nodiscard]] ServiceAnswer parseInstagramAnswer(const QByteArray &body);
