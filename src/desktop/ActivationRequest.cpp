/*
 * Converts an activation request between three forms: this process's own start, the URL strings
 * and platform-data map of the org.freedesktop.Application calls, and one compact JSON line for
 * the local socket. fromLine checks the JSON shape and then hands over to fromBus. As a result,
 * both transports apply the same URL filter and the same token key.
 */
#include "desktop/ActivationRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString tokenKey = QStringLiteral("activation-token");
const QString urlsKey = QStringLiteral("urls");

} // namespace

ActivationRequest ActivationRequest::forThisStart(const QUrl &openedUrl)
{
    ActivationRequest request;
    // A start without a link gives an invalid URL, which adds nothing. The request then only asks
    // for the window.
    if (openedUrl.isValid())
        request.urls.append(openedUrl);
    request.activationToken = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return request;
}

QStringList ActivationRequest::uriList() const
{
    QStringList uris;
    for (const QUrl &url : urls)
        uris.append(url.toString(QUrl::FullyEncoded));
    return uris;
}

QVariantMap ActivationRequest::platformData() const
{
    QVariantMap data;
    // An empty token is left out rather than sent as an empty value.
    if (!activationToken.isEmpty())
        data.insert(tokenKey, activationToken);
    return data;
}

ActivationRequest ActivationRequest::fromBus(const QStringList &uris, const QVariantMap &platformData)
{
    ActivationRequest request;
    for (const QString &text : uris) {
        const QUrl url(text, QUrl::StrictMode); // the rule the command line's URL follows
        if (url.isValid() && !url.scheme().isEmpty())
            request.urls.append(url);
    }
    // A map without the token key gives an empty token.
    request.activationToken = platformData.value(tokenKey).toString();
    return request;
}

QByteArray ActivationRequest::toLine() const
{
    QJsonObject object{{urlsKey, QJsonArray::fromStringList(uriList())}};
    if (!activationToken.isEmpty())
        object.insert(tokenKey, activationToken);
    // Compact JSON holds no newline, so the trailing one is the only one, and it marks where the
    // other side's readLine stops.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<ActivationRequest> ActivationRequest::fromLine(const QByteArray &line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    const QJsonValue urls = document.object().value(urlsKey);
    const QJsonValue token = document.object().value(tokenKey);
    // A line that is no JSON object parses to an empty object, whose missing urls fail here. The
    // token may be absent, but not of another type.
    if (!urls.isArray() || !(token.isString() || token.isUndefined()))
        return std::nullopt;
    QStringList uris;
    for (const QJsonValue &url : urls.toArray()) {
        if (!url.isString())
            return std::nullopt;
        uris.append(url.toString());
    }
    // An absent token converts to an empty string, which fromBus keeps as no token.
    return fromBus(uris, {{tokenKey, token.toString()}});
}
