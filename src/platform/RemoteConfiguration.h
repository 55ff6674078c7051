#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <optional>

// One answer of the remote configuration service: {"records": {"<id>": {"metadata": {...}}}}.
struct RemoteConfiguration
{
    QJsonObject records;

    [[nodiscard]] QJsonObject metadata(const QString &recordId) const;
};

// Parses an answer body; anything but an object holding a "records" object is no configuration.
[[nodiscard]] std::optional<RemoteConfiguration> parseRemoteConfiguration(const QByteArray &body);
