/*
 * Holds the attribution settings in one process-wide instance. It records every call by name, in
 * order, and logs each call only while debug mode is on.
 */
#include "platform/AttributionClient.h"
#include "platform/Logging.h"

#include <QDebug>

AttributionClient &AttributionClient::shared()
{
    static AttributionClient client;
    return client;
}

void AttributionClient::setDevKey(const QString &devKey)
{
    m_devKey = devKey;
    // The key is kept but left out of the record, so neither calls() nor the log shows it.
    record(QStringLiteral("setDevKey"));
}

void AttributionClient::setAppId(const QString &appId)
{
    m_appId = appId;
    record(QStringLiteral("setAppId ") + appId);
}

void AttributionClient::setDebug(bool debug)
{
    m_debug = debug;
    // The flag changes before recording, so turning debug on logs this call and turning it off
    // does not.
    record(QStringLiteral("setDebug ") + (debug ? QStringLiteral("on") : QStringLiteral("off")));
}

void AttributionClient::setDelegate(AttributionDelegate *delegate)
{
    m_delegate = delegate;
    record(QStringLiteral("setDelegate"));
}

void AttributionClient::start()
{
    m_started = true;
    record(QStringLiteral("start"));
}

void AttributionClient::handleOpenUrl(const QUrl &url, const QVariantMap &options)
{
    Q_UNUSED(options)
    record(QStringLiteral("handleOpenUrl ") + url.toString());
}

void AttributionClient::continueUserActivity(const QVariantMap &activity)
{
    Q_UNUSED(activity)
    record(QStringLiteral("continueUserActivity"));
}

void AttributionClient::reset()
{
    *this = AttributionClient();
}

void AttributionClient::record(const QString &call)
{
    m_calls.append(call);
    if (m_debug)
        qCDebug(lcPlatform).noquote() << "Attribution:" << call;
}
