#include "app/AppDelegate.h"

#include "config/AppConfig.h"
#include "platform/AttributionClient.h"
#include "platform/TrackingAuthorization.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

std::optional<bool> conFlagFrom(const std::optional<RemoteConfiguration> &configuration)
{
    if (!configuration)
        return std::nullopt;
    const QJsonValue con = configuration->metadata(QStringLiteral("default")).value(QStringLiteral("con"));
    if (!con.isBool())
        return std::nullopt;
    return con.toBool();
}

AppDelegate::AppDelegate(UserDefaults *defaults, QObject *parent) : QObject(parent), m_defaults(defaults)
{
    m_remoteConfigThread.setObjectName(QStringLiteral("Remote configuration"));
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &AppDelegate::stopRemoteConfigThread);
}

AppDelegate::~AppDelegate()
{
    stopRemoteConfigThread();
}

void AppDelegate::stopRemoteConfigThread()
{
    m_remoteConfigThread.quit();
    m_remoteConfigThread.wait();
}

bool AppDelegate::didFinishLaunching()
{
    QPointer<AppDelegate> self(this);
    TrackingAuthorization::requestAuthorization([self](int status) {
        if (self && TrackingAuthorization::isAuthorized(status))
            self->startAttribution();
    });
    auto *client = new RemoteConfigClient;
    client->configure(AppConfig::remoteConfigApiKey(), QUrl(AppConfig::remoteConfigUrl()));
    client->moveToThread(&m_remoteConfigThread);
    connect(&m_remoteConfigThread, &QThread::finished, client, &QObject::deleteLater);
    m_remoteConfigThread.start();
    // This object outlives the thread (the destructor waits for it), so the answer can be posted to it.
    QMetaObject::invokeMethod(client, [this, client] {
        client->fetchConfiguration([this](std::optional<RemoteConfiguration> configuration) {
            QMetaObject::invokeMethod(
                this,
                [this, configuration = std::move(configuration)] {
                    m_remoteConfigThread.quit();
                    storeConFlag(configuration);
                },
                Qt::QueuedConnection);
        });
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
        m_defaults->setBool(UserDefaults::conKey, *con);
    else
        m_defaults->removeObject(UserDefaults::conKey);
    emit conFlagStored();
}

void AppDelegate::onConversionDataSuccess(const QVariantMap &conversionData)
{
    const bool nonOrganic =
        conversionData.value(QStringLiteral("install_status")) == QLatin1String("Non-organic");
    if (nonOrganic && conversionData.contains(QStringLiteral("media_source")) &&
        conversionData.contains(QStringLiteral("campaign")))
        qDebug().noquote() << "";
}

void AppDelegate::onConversionDataFail(const QString &) {}
void AppDelegate::onAppOpenAttribution(const QVariantMap &) {}
void AppDelegate::onAppOpenAttributionFailure(const QString &) {}
