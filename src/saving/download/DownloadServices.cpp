/*
 * Turns a video link into one GET to the matching service from the table and reports either a file
 * address with a title or a SaveFailure. requestAddress builds the address from the configured
 * base, the service's path and the encoded link value. ask() sends the request through the shared
 * network manager with the marketplace host and key headers. handleAnswer reads the finished reply
 * and hands the body to that service's parser. m_reply names the only reply still awaited and
 * m_request counts asks and cancels. A reply that is no longer m_reply, or a queued failure whose
 * count no longer matches, is dropped.
 */
#include "saving/download/DownloadServices.h"

#include "config/AppConfig.h"
#include "platform/LogText.h"
#include "platform/Logging.h"
#include "platform/Network.h"
#include "saving/download/ServiceAnswers.h"
#include "saving/links/LinkRules.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr std::chrono::milliseconds requestTimeout{60000};

// One download service: where it is, how it is asked, and how its answer is read.
struct Service
{
    LinkRules::Platform platform;
    QString (*baseAddress)();
    QLatin1String pathAndQueryName; // what follows the base address, up to the value
    QString VideoLink::*value;      // what of the link is sent
    ServiceAnswer (*parse)(const QByteArray &body);
    bool logsTransportFailure; // the TikTok request logs "Request error: "; the others fail silently
};

// serviceFor returns the first entry with the platform, so each platform is listed once; a
// platform missing here makes requestAddress invalid and ask fail with ServiceGaveNoVideo.
const Service services[] = {
    {LinkRules::Platform::TikTok, &AppConfig::tikTokServiceUrl, QLatin1String("/media?videoUrl="),
     &VideoLink::text, &parseTikTokAnswer, true},
    {LinkRules::Platform::YouTube, &AppConfig::youTubeServiceUrl, QLatin1String("/dl?id="),
     &VideoLink::videoId, &parseYouTubeAnswer, false},
    {LinkRules::Platform::Instagram, &AppConfig::instagramServiceUrl, QLatin1String("/convert?url="),
     &VideoLink::text, &parseInstagramAnswer, false},
};

const Service *serviceFor(LinkRules::Platform platform)
{
    for (const Service &service : services) {
        if (service.platform == platform)
            return &service;
    }
    return nullptr;
}

// The marketplace routes by this header: the service's host, with its port when the address names one.
QByteArray marketplaceHost(const QUrl &address)
{
    // An IPv6 host such as ::1 on port 8443 gives "[::1]:8443"; a host without a port in the
    // address gives just the host, since port() is then -1.
    QString host = address.host(QUrl::FullyEncoded);
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    if (address.port() != -1)
        host += QLatin1Char(':') + QString::number(address.port());
    return host.toUtf8();
}

// Why a request that brought no body failed: a limit of ours, a refusal, or no answer at all.
SaveReason reasonWithoutAnswer(const QNetworkReply &reply)
{
    // The time limit is checked first, so a reply stopped by it counts as ServiceTooSlow even
    // though it carries an error.
    if (Network::wasOverTimeLimit(reply))
        return SaveReason::ServiceTooSlow;
    // Any other error counts as NoConnection unless it is the size cap or an insecure redirect;
    // those, and a reply without error but with an empty body, count as ServiceGaveNoVideo.
    const bool noAnswer = reply.error() != QNetworkReply::NoError && !Network::wasOverSizeCap(reply) &&
                          reply.error() != QNetworkReply::InsecureRedirectError;
    return noAnswer ? SaveReason::NoConnection : SaveReason::ServiceGaveNoVideo;
}

} // namespace

DownloadServices::DownloadServices(QObject *parent) : QObject(parent) {}

QUrl DownloadServices::requestAddress(const VideoLink &link)
{
    const Service *service = serviceFor(link.platform);
    if (!service || !link.canBeFetched())
        return {};
    QString base = service->baseAddress();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // The address is built as text, checked by formsAddress, then parsed strictly from UTF-8 and
    // kept only when isWebAddress accepts it; each failure gives an empty, invalid QUrl.
    const QString address =
        base + service->pathAndQueryName + LinkRules::encodeQueryValue(link.*(service->value));
    if (!LinkRules::formsAddress(address))
        return {};
    const QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
    return isWebAddress(url) ? url : QUrl();
}

void DownloadServices::ask(const VideoLink &link)
{
    // Cancelling first aborts a reply still out and moves the count on, so neither that reply nor
    // a failure queued by the last ask can reach this one.
    cancel();
    ++m_request;
    if (!link.canBeFetched())
        return failSoon({SaveReason::NotAVideoLink, QStringLiteral("the link names no video")});
    const QUrl address = requestAddress(link);
    if (!address.isValid())
        return failSoon(
            {SaveReason::ServiceGaveNoVideo, QStringLiteral("the service address is not usable")});
    QNetworkRequest request = Network::keyedRequest(address, requestTimeout);
    // The host header is derived from the address actually requested, so it follows whatever base
    // address the configuration gives.
    request.setRawHeader("x-rapidapi-host", marketplaceHost(address));
    request.setRawHeader("x-rapidapi-key", AppConfig::marketplaceApiKey().toUtf8());
    QNetworkReply *reply = Network::manager()->get(request);
    Network::capAnswerSize(reply);
    Network::limitAnswerTime(reply, AppConfig::serviceTimeLimit());
    m_reply = reply;
    // The platform is copied because the link is a reference the lambda may outlive.
    const LinkRules::Platform platform = link.platform;
    // deleteLater runs for every finished reply, also an aborted or stale one. Only the reply
    // still in m_reply is handled.
    connect(reply, &QNetworkReply::finished, this, [this, platform, reply] {
        reply->deleteLater();
        if (reply == m_reply) {
            m_reply = nullptr;
            handleAnswer(platform, reply);
        }
    });
}

void DownloadServices::cancel()
{
    ++m_request; // a failure still queued for the last request stays unsaid
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        // m_reply is cleared before abort(), which can emit finished at once; the lambda then only
        // schedules the deletion.
        reply->abort();
    }
}

void DownloadServices::failSoon(const SaveFailure &failure)
{
    // Queued, so failed() arrives only after ask() has returned. The count captured now is
    // compared at delivery, so a cancel() or a new ask() in between silences it.
    QMetaObject::invokeMethod(
        this,
        [this, failure, request = m_request] {
            if (request == m_request)
                emit failed(failure);
        },
        Qt::QueuedConnection);
}

void DownloadServices::handleAnswer(LinkRules::Platform platform, QNetworkReply *reply)
{
    const Service *service = serviceFor(platform);
    // A transport failure discards any partial body, so it and a body-less answer both take the
    // failure path.
    const QByteArray body = Network::isTransportFailure(*reply) ? QByteArray() : reply->readAll();
    if (body.isEmpty()) {
        const bool transport = reply->error() != QNetworkReply::NoError;
        const QString description =
            transport ? Network::failureDescription(*reply) : QStringLiteral("Unknown error");
        // One service logs every failure here; the others log only when our own size cap or time
        // limit stopped the reply.
        if (service->logsTransportFailure || Network::wasOverSizeCap(*reply) ||
            Network::wasOverTimeLimit(*reply))
            qCInfo(lcSaving).noquote() << QStringLiteral("Request error: ") + description;
        emit failed({reasonWithoutAnswer(*reply), description});
        return;
    }
    // A non-empty body is handed to the platform's parser, which gives either a file address or a
    // log line explaining why there is none.
    const ServiceAnswer answer = service->parse(body);
    if (!answer.logLine.isEmpty())
        qCInfo(lcSaving).noquote() << answer.logLine;
    if (answer.fileUrl)
        emit fileAddressFound(*answer.fileUrl, answer.title);
    else
        emit failed({SaveReason::ServiceGaveNoVideo, answer.logLine});
}
