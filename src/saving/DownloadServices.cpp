/*
 * Asks one of the configured download services for a video's file address. send builds the request
 * address from the configured base, the service's query path and the encoded value, adds the
 * marketplace headers and sends a GET. The reply arrives in handleAnswer, which parses the body
 * with that service's parser and emits fileAddressFound or failed. Each fetch emits requestStarted
 * first, except for an empty YouTube id, which fails at once.
 */
#include "saving/DownloadServices.h"

#include "config/AppConfig.h"
#include "saving/LinkRules.h"
#include "saving/ServiceAnswers.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Used as the transfer timeout: a transfer that moves no data for a minute is aborted.
constexpr int requestTimeoutMs = 60000;

QString baseAddress(DownloadServices::Service service)
{
    switch (service) {
    case DownloadServices::Service::TikTok:
        return AppConfig::tikTokServiceUrl();
    case DownloadServices::Service::YouTube:
        return AppConfig::youTubeServiceUrl();
    case DownloadServices::Service::Instagram:
        return AppConfig::instagramServiceUrl();
    }
    // Reached only for a value outside the listed services; the empty base then leaves an address
    // without a host, which send rejects.
    return {};
}

QString queryStart(DownloadServices::Service service)
{
    switch (service) {
    case DownloadServices::Service::TikTok:
        return QStringLiteral("/media?videoUrl=");
    case DownloadServices::Service::YouTube:
        return QStringLiteral("/dl?id=");
    case DownloadServices::Service::Instagram:
        return QStringLiteral("/convert?url=");
    }
    return {};
}

// The marketplace routes by this header: the service's host, with its port when the address names one.
QByteArray marketplaceHost(const QUrl &address)
{
    // IPv6 hosts contain colons and are bracketed as in a URL: ::1 on port 8443 gives
    // "[::1]:8443".
    QString host = address.host(QUrl::FullyEncoded);
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    // port() is -1 when the address names no port, so no port is appended.
    if (address.port() != -1)
        host += QLatin1Char(':') + QString::number(address.port());
    return host.toUtf8();
}

// An HTTP error status still comes with a body worth reading; only a failed exchange is a transport error.
bool isTransportError(const QNetworkReply *reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError)
        return false;
    // A status code attribute means the server did answer.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // The error counts as the server's status only when a status arrived and the code lies in Qt's
    // content-to-server range, ProtocolFailure excepted. For example, a 404 comes with a status
    // and ContentNotFoundError, so its body is still read.
    const bool fromStatus = error >= QNetworkReply::ContentAccessDenied &&
                            error <= QNetworkReply::UnknownServerError &&
                            error != QNetworkReply::ProtocolFailure;
    return !(answered && fromStatus);
}

ServiceAnswer parseAnswer(DownloadServices::Service service, const QByteArray &body)
{
    switch (service) {
    case DownloadServices::Service::TikTok:
        return parseTikTokAnswer(body);
    case DownloadServices::Service::YouTube:
        return parseYouTubeAnswer(body);
    case DownloadServices::Service::Instagram:
        return parseInstagramAnswer(body);
    }
    return {};
}

} // namespace

DownloadServices::DownloadServices(QNetworkAccessManager *network, QObject *parent)
    : QObject(parent), m_network(network)
{
}

QUrl DownloadServices::requestAddress(Service service, const QString &value)
{
    QString base = baseAddress(service);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // The value goes through LinkRules' query encoding before formsAddress checks the whole text;
    // an address it rejects comes back invalid.
    const QString address = base + queryStart(service) + LinkRules::encodeQueryValue(value);
    if (!LinkRules::formsAddress(address))
        return {};
    // StrictMode parsing leaves a malformed address invalid instead of repairing it.
    return QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
}

void DownloadServices::fetchTikTokVideo(const QString &link)
{
    send(Service::TikTok, link);
}

void DownloadServices::fetchYouTubeVideo(const QString &videoId)
{
    // An empty id fails before requestStarted is emitted, unlike every other fetch.
    if (videoId.isEmpty()) {
        emit failed();
        return;
    }
    send(Service::YouTube, videoId);
}

void DownloadServices::fetchInstagramVideo(const QString &link)
{
    send(Service::Instagram, link);
}

void DownloadServices::send(Service service, const QString &value)
{
    emit requestStarted();
    const QUrl address = requestAddress(service, value);
    // A bad address fails after requestStarted, so listeners see the start and then the failure.
    if (!address.isValid() || address.host().isEmpty()) {
        emit failed();
        return;
    }
    QNetworkRequest request(address);
    request.setTransferTimeout(requestTimeoutMs);
    // The header is built from the final address, so it follows any port set in the configured
    // base.
    request.setRawHeader("x-rapidapi-host", marketplaceHost(address));
    request.setRawHeader("x-rapidapi-key", AppConfig::marketplaceApiKey().toUtf8());
    QNetworkReply *reply = m_network->get(request);
    // With `this` as the context, the handler is dropped if this object is destroyed before the
    // reply finishes.
    connect(reply, &QNetworkReply::finished, this, [this, service, reply] {
        // deleteLater defers deletion to the event loop, so handleAnswer can still read the reply.
        reply->deleteLater();
        handleAnswer(service, reply);
    });
}

void DownloadServices::handleAnswer(Service service, QNetworkReply *reply)
{
    const QByteArray body = reply->readAll();
    // An empty body fails even with a success status, since the parser would have nothing to read.
    if (isTransportError(reply) || body.isEmpty()) {
        // Only TikTok failures are logged; an empty body with no Qt error logs "Unknown error".
        if (service == Service::TikTok) {
            const QString description = reply->error() != QNetworkReply::NoError
                                            ? reply->errorString()
                                            : QStringLiteral("Unknown error");
            qInfo().noquote() << QStringLiteral("Request error: ") + description;
        }
        emit failed();
        return;
    }
    const ServiceAnswer answer = parseAnswer(service, body);
    // The parser's own log line, when it has one, is written before any signal.
    if (!answer.logLine.isEmpty())
        qInfo().noquote() << answer.logLine;
    // A parsed answer that has no file address is a failure too.
    if (answer.fileUrl)
        emit fileAddressFound(*answer.fileUrl);
    else
        emit failed();
}
