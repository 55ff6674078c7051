#pragma once

#include "platform/RemoteConfiguration.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

// Fetches the remote configuration from an http(s): or file: address. No address means no configuration. The
// key goes to the configured origin only; an answer over the size cap counts as none.
class RemoteConfigClient final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RemoteConfigClient)

public:
    using Completion = std::function<void(std::optional<RemoteConfiguration>)>;

    explicit RemoteConfigClient(QObject *parent = nullptr);

    void configure(const QString &apiKey, const QUrl &address);
    // The completion runs once, on this object's thread, with no configuration on any failure.
    void fetchConfiguration(Completion completion);

private:
    QString m_apiKey;
    QUrl m_address;
};
