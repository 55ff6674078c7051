/*
 * Turns the configured address into one asynchronous fetch. An unsupported address completes with
 * nothing on a later event-loop turn. Any other address goes through a keyed request under the
 * size cap, and the finished reply is parsed.
 */
#include "platform/RemoteConfigClient.h"

#include "platform/Network.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

RemoteConfigClient::RemoteConfigClient(QObject *parent) : QObject(parent) {}

void RemoteConfigClient::configure(const QString &apiKey, const QUrl &address)
{
    m_apiKey = apiKey;
    m_address = address;
}

void RemoteConfigClient::fetchConfiguration(Completion completion)
{
    const bool supported = isWebAddress(m_address) || (m_address.isValid() && m_address.isLocalFile());
    if (!supported) {
        // Deferred even here, so the completion never runs inside the call that asked for it.
        QTimer::singleShot(0, this, [completion] { completion(std::nullopt); });
        return;
    }

    QNetworkRequest request = Network::keyedRequest(m_address, std::chrono::milliseconds(60'000));
    if (!m_apiKey.isEmpty())
        request.setRawHeader("X-Api-Key", m_apiKey.toUtf8());
    QNetworkReply *reply = Network::manager()->get(request);
    Network::capAnswerSize(reply);
    connect(reply, &QNetworkReply::finished, this, [reply, completion] {
        reply->deleteLater();
        // Any error yields no configuration, whether an error status or a cap abort.
        if (reply->error() != QNetworkReply::NoError) {
            completion(std::nullopt);
            return;
        }
        completion(parseRemoteConfiguration(reply->readAll()));
    });
}
