/*
 * Reads a chat-completion reply body with Qt's JSON parser. parseChatReply walks
 * choices[0].message.content and gives up at the first step of the wrong type, while
 * chatErrorMessage reads error.message with no checks at all.
 */
#include "tools/ChatReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

std::optional<QString> parseChatReply(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;

    const QJsonValue choicesValue = document.object().value(QLatin1String("choices"));
    if (!choicesValue.isArray())
        return std::nullopt;
    const QJsonArray choices = choicesValue.toArray();
    // Every choice must be an object, not only the first, so a reply whose second choice is a
    // string is rejected even when the first holds an answer.
    const bool allObjects = std::all_of(choices.begin(), choices.end(),
                                        [](const QJsonValue &choice) { return choice.isObject(); });
    if (choices.isEmpty() || !allObjects)
        return std::nullopt;

    const QJsonValue message = choices.first().toObject().value(QLatin1String("message"));
    if (!message.isObject())
        return std::nullopt;
    const QJsonValue content = message.toObject().value(QLatin1String("content"));
    if (!content.isString())
        return std::nullopt;
    return content.toString();
}

QString chatErrorMessage(const QByteArray &body)
{
    // No parse check here: a body that is not a JSON object yields an empty object, and each
    // lookup falls through to an empty string.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonValue error = document.object().value(QLatin1String("error"));
    return error.toObject().value(QLatin1String("message")).toString();
}
