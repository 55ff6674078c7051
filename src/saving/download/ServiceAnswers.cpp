/*
 * Turns a service's JSON body into a ServiceAnswer: either a file address with the answer's
 * trimmed top-level title, or a log line saying why there is none. Each parser first rejects a
 * body that is not JSON with the parser's error text. It then looks in its own place: a top-level
 * download address, the first mp4 entry of a formats list, or the first entry of a media list.
 * fileAddress accepts only a string that forms an http or https address. A body that is not valid
 * UTF-8 is left out of the log line.
 */
#include "saving/download/ServiceAnswers.h"

#include "platform/LogText.h"
#include "platform/WebAddress.h"
#include "saving/links/LinkRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace {

struct ParsedBody
{
    QJsonDocument document;
    QString error; // empty when the body is JSON
};

ParsedBody parseJson(const QByteArray &body)
{
    QJsonParseError error{};
    ParsedBody parsed{QJsonDocument::fromJson(body, &error), {}};
    if (error.error != QJsonParseError::NoError)
        parsed.error = error.errorString();
    return parsed;
}

// The body as text for a log line, quoted; nothing when it is not valid UTF-8.
QString bodyText(const QByteArray &body)
{
    // Stateless keeps no state for a later chunk, so a sequence cut off at the end of the body
    // counts as an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    return decoder.hasError() ? QString() : quotedForLog(text);
}

// A file address from an answer: it must form an address and be http or https; anything else is no address.
std::optional<QUrl> fileAddress(const QJsonValue &value)
{
    // formsAddress screens the text before the strict parse; a non-string value, such as a number
    // or null, is no address.
    if (!value.isString() || !LinkRules::formsAddress(value.toString()))
        return std::nullopt;
    const QUrl url(value.toString(), QUrl::StrictMode);
    if (!isWebAddress(url))
        return std::nullopt;
    return url;
}

// An array whose every element is an object; anything else counts as missing.
std::optional<QJsonArray> arrayOfObjects(const QJsonValue &value)
{
    // A single element that is not an object, as in [{}, 3], rejects the whole array, and the
    // parser falls to its failure.
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            return std::nullopt;
    }
    return array;
}

ServiceAnswer success(const QUrl &url, const QJsonDocument &document)
{
    const QJsonValue title = document.object().value(QStringLiteral("title"));
    // The title is read from the top-level object for every service; a missing or non-string title
    // gives an empty one.
    return ServiceAnswer{url, {}, title.isString() ? title.toString().trimmed() : QString()};
}

ServiceAnswer failure(const QString &logLine)
{
    return ServiceAnswer{std::nullopt, logLine, {}};
}

} // namespace

ServiceAnswer parseTikTokAnswer(const QByteArray &body)
{
    const ParsedBody parsed = parseJson(body);
    if (!parsed.error.isEmpty())
        return failure(QStringLiteral("JSON parse error: ") + parsed.error);
    if (const auto url = fileAddress(parsed.document.object().value(QStringLiteral("downloadUrl"))))
        return success(*url, parsed.document);
    // An object without a usable download address logs the whole body, quoted.
    return failure(QStringLiteral("Invalid JSON response: ") + bodyText(body));
}

ServiceAnswer parseYouTubeAnswer(const QByteArray &body)
{
    const ParsedBody parsed = parseJson(body);
    if (!parsed.error.isEmpty())
        return failure(QStringLiteral("YouTube JSON decode error: ") + parsed.error);
    const auto formats = arrayOfObjects(parsed.document.object().value(QStringLiteral("formats")));
    if (formats) {
        for (const QJsonValue &format : *formats) {
            const QJsonValue mimeType = format.toObject().value(QStringLiteral("mimeType"));
            // contains("mp4") also matches a type such as "video/mp4; codecs=...". An entry
            // without a string mimeType is skipped.
            if (!mimeType.isString() || !mimeType.toString().contains(QLatin1String("mp4")))
                continue;
            // The first mp4 format decides; a later one is never tried.
            if (const auto url = fileAddress(format.toObject().value(QStringLiteral("url"))))
                return success(*url, parsed.document);
            break;
        }
    }
    // No formats list, no mp4 entry, and a first mp4 entry with an unusable address all give this
    // same line, without the body.
    return failure(QStringLiteral("No valid mp4 format found"));
}

ServiceAnswer parseInstagramAnswer(const QByteArray &body)
{
    const ParsedBody parsed = parseJson(body);
    if (!parsed.error.isEmpty())
        return failure(QStringLiteral("Instagram JSON decode error: ") + parsed.error);
    const auto media = arrayOfObjects(parsed.document.object().value(QStringLiteral("media")));
    if (media && !media->isEmpty()) {
        // Only the first media entry is tried; an unusable address there fails the answer even
        // when later entries hold one.
        if (const auto url = fileAddress(media->first().toObject().value(QStringLiteral("url"))))
            return success(*url, parsed.document);
    }
    return failure(QStringLiteral("Instagram response error: ") + bodyText(body));
}
