#pragma once

#include "platform/AttributionDelegate.h"
#include "platform/RemoteConfigClient.h"

#include <QObject>
#include <QUrl>

#include <optional>

class AppFlags;

// The app's launch steps and its answers to the platform's open-URL and user-activity calls.
class AppDelegate final : public QObject, public AttributionDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppDelegate)

public:
    explicit AppDelegate(AppFlags *flags, QObject *parent = nullptr);

    // Asks for tracking authorisation, configures the remote configuration client and asks it for the
    // current configuration. Nothing waits for anything.
    bool didFinishLaunching();
    bool openUrl(const QUrl &url, const QVariantMap &options);
    bool continueUserActivity(const QVariantMap &activity);

    // Rewrites the "con" flag from a configuration answer: a Boolean is stored, anything else removes it.
    void storeConFlag(const std::optional<RemoteConfiguration> &configuration);

    void onConversionDataSuccess(const QVariantMap &conversionData) override;
    void onConversionDataFail(const QString &error) override;
    void onAppOpenAttribution(const QVariantMap &attributionData) override;
    void onAppOpenAttributionFailure(const QString &error) override;

signals:
    void conFlagStored();

private:
    void startAttribution();

    AppFlags *m_flags;
    RemoteConfigClient m_remoteConfig;
};

// The value of "con" a configuration answer asks for, or nothing when the key must be removed.
[[nodiscard]] std::optional<bool> conFlagFrom(const std::optional<RemoteConfiguration> &configuration);
