/*
 * Implements the shared network helpers. The size and time caps mark a reply with a dynamic
 * property before aborting it, so that isTransportFailure and failureDescription can later tell
 * those aborts from other errors. There is one access manager per process, and the application
 * object owns it.
 */
#include "platform/Network.h"

#include "platform/AppOwned.h"
#include "platform/LogText.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>

namespace {

const char overCapProperty[] = "quillet.overSizeCap";
const char overTimeProperty[] = "quillet.overTimeLimit"; // the limit, in milliseconds

} // namespace

namespace Network {

QNetworkAccessManager *manager()
{
    return appOwned<QNetworkAccessManager>([] { return new QNetworkAccessManager; });
}

bool isTransportFailure(const QNetworkReply &reply)
{
    // The app's own aborts count as transport failures, whatever status may already have come.
    if (wasOverSizeCap(reply) || wasOverTimeLimit(reply))
        return true;
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError)
        return false;
    // No status means no answer came back, so the error belongs to the transport.
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return true;
    // The errors Qt makes from an answer's 4xx or 5xx status: the exchange itself worked.
    const bool fromStatus =
        (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
        error == QNetworkReply::ProtocolInvalidOperationError ||
        (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    return !fromStatus;
}

QString failureDescription(const QNetworkReply &reply)
{
    if (wasOverSizeCap(reply))
        return QStringLiteral("the answer is larger than %1 MiB").arg(answerSizeCap / (1024 * 1024));
    if (wasOverTimeLimit(reply))
        return QStringLiteral("no whole answer within %1 s")
            .arg(QString::number(reply.property(overTimeProperty).toLongLong() / 1000.0));
    if (reply.error() == QNetworkReply::InsecureRedirectError)
        return QStringLiteral("a redirect to another origin was refused");
    // Qt's descriptions quote the address as given, user information included.
    static const QRegularExpression userInfo(QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/?#\\s]*@"));
    QString description = reply.errorString();
    description.replace(userInfo, QStringLiteral("\\1"));
    return quotedForLog(description);
}

QNetworkRequest keyedRequest(const QUrl &address, std::chrono::milliseconds timeout)
{
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(int(timeout.count()));
    return request;
}

void capAnswerSize(QNetworkReply *reply, qint64 cap)
{
    const auto stop = [reply] {
        // The mark goes on before the abort, because finished can follow the abort directly and
        // its handler must already see the mark.
        reply->setProperty(overCapProperty, true);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cap, stop] {
        // The announced length stops an oversized answer before its body comes. A missing or
        // understated length still trips the progress check below.
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > cap)
            stop();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [cap, stop](qint64 received, qint64) {
        if (received > cap)
            stop();
    });
}

bool wasOverSizeCap(const QNetworkReply &reply)
{
    return reply.property(overCapProperty).toBool();
}

void limitAnswerTime(QNetworkReply *reply, std::chrono::milliseconds limit)
{
    if (limit <= std::chrono::milliseconds::zero())
        return;
    // The timer is parented to the reply, so it goes with it. If the answer finished in time, the
    // handler does nothing.
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply, limit] {
        if (reply->isFinished())
            return;
        // The limit is stored, so that its presence marks the abort and failureDescription can
        // name it.
        reply->setProperty(overTimeProperty, qlonglong(limit.count()));
        reply->abort();
    });
    timer->start(limit);
}

bool wasOverTimeLimit(const QNetworkReply &reply)
{
    return reply.property(overTimeProperty).isValid();
}

QString addressForLog(const QUrl &address)
{
    return quotedForLog(address.adjusted(QUrl::RemoveUserInfo).toString());
}

} // namespace Network
