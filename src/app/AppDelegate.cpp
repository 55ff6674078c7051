/*
 * Starts the app's launch requests and passes opened URLs and user activities to the shared
 * attribution client. didFinishLaunching sets off two asynchronous answers: tracking
 * authorisation, which on approval sets up and starts attribution, and the remote configuration,
 * which storeConFlag turns into the stored "con" flag.
 */
#include "app/AppDelegate.h"

#include "config/AppConfig.h"
#include "platform/AppFlags.h"
#include "platform/AttributionClient.h"
#include "platform/Logging.h"
#include "platform/TrackingAuthorization.h"

#include <QDebug>
#include <QPointer>

std::optional<bool> conFlagFrom(const std::optional<RemoteConfiguration> &configuration)
{
    if (!configuration)
        return std::nullopt;
    // A "con" of the string "true" or the number 1 is not a Boolean, so it gives nothing, as do a
    // missing key or no configuration.
    const QJsonValue con = configuration->metadata(QStringLiteral("default")).value(QStringLiteral("con"));
    if (!con.isBool())
        return std::nullopt;
    return con.toBool();
}

AppDelegate::AppDelegate(AppFlags *flags, QObject *parent)
    : QObject(parent), m_flags(flags), m_remoteConfig(this)
{
}

bool AppDelegate::didFinishLaunching()
{
    // The answers may come after this object is destroyed; the QPointer is then null and the
    // answer is dropped.
    QPointer<AppDelegate> self(this);
    TrackingAuthorization::requestAuthorization([self](int status) {
        if (self && TrackingAuthorization::isAuthorized(status))
            self->startAttribution();
    });
    m_remoteConfig.configure(AppConfig::remoteConfigApiKey(), QUrl(AppConfig::remoteConfigUrl()));
    m_remoteConfig.fetchConfiguration([self](std::optional<RemoteConfiguration> configuration) {
        if (self)
            self->storeConFlag(configuration);
    });
    return true;
}

void AppDelegate::startAttribution()
{
    AttributionClient &client = AttributionClient::shared();
    client.setDevKey(AppConfig::attributionDevKey());
    client.setAppId(AppConfig::storeAppId());
    client.setDebug(true);
    client.setDelegate(this);
    client.start();
}

bool AppDelegate::openUrl(const QUrl &url, const QVariantMap &options)
{
    AttributionClient::shared().handleOpenUrl(url, options);
    return true;
}

bool AppDelegate::continueUserActivity(const QVariantMap &activity)
{
    AttributionClient::shared().continueUserActivity(activity);
    return true;
}

void AppDelegate::storeConFlag(const std::optional<RemoteConfiguration> &configuration)
{
    const std::optional<bool> con = conFlagFrom(configuration);
    if (con)
        m_flags->setCon(*con);
    else
        m_flags->forgetCon();
    // Emitted whether the flag was set or removed, so a listener learns that every answer was
    // handled.
    emit conFlagStored();
}

void AppDelegate::onConversionDataSuccess(const QVariantMap &conversionData)
{
    // Only an install reported as "Non-organic" that also has a media source and a campaign
    // passes.
    const bool nonOrganic =
        conversionData.value(QStringLiteral("install_status")) == QLatin1String("Non-organic");
    if (nonOrganic && conversionData.contains(QStringLiteral("media_source")) &&
        conversionData.contains(QStringLiteral("campaign")))
        qCDebug(lcPlatform).noquote() << "";
}

void AppDelegate::onConversionDataFail(const QString &) {}
void AppDelegate::onAppOpenAttribution(const QVariantMap &) {}
void AppDelegate::onAppOpenAttributionFailure(const QString &) {}
