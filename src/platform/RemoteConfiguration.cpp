/*
 * Turns an answer body into a RemoteConfiguration and reads each record's metadata from it.
 */
#include "platform/RemoteConfiguration.h"

#include <QJsonDocument>

QJsonObject RemoteConfiguration::metadata(const QString &recordId) const
{
    // A missing record, or one whose "metadata" is not an object, gives an empty object, because
    // each toObject() turns a non-object into an empty one.
    return records.value(recordId).toObject().value(QStringLiteral("metadata")).toObject();
}

std::optional<RemoteConfiguration> parseRemoteConfiguration(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    const QJsonValue records = document.object().value(QStringLiteral("records"));
    if (!records.isObject())
        return std::nullopt;
    return RemoteConfiguration{records.toObject()};
}
