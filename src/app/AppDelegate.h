#pragma once

#include "platform/AttributionDelegate.h"
#include "platform/RemoteConfigClient.h"

#include <QObject>
#include <QThread>
#include <QUrl>

#include <optional>

class UserDefaults;

// The app's launch steps and its answers to the platform's open-URL and user-activity calls.
class AppDelegate final : public QObject, public AttributionDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppDelegate)

public:
    explicit AppDelegate(UserDefaults *defaults, QObject *parent = nullptr);
    ~AppDelegate() override;

    // Asks for tracking authorisation, configures the remote configuration client and asks it for the
    // current configuration. Nothing waits for anything: the request starts on a thread of its own, so that
    // loading the network stack and TLS stays off the road to the first frame; its answer is stored on
    // this object's thread.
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
    void stopRemoteConfigThread();

    UserDefaults *m_defaults;
    QThread m_remoteConfigThread; // runs only while the request is under way
};

// The value of "con" a configuration answer asks for, or nothing when the key must be removed.
[[nodiscard]] std::optional<bool> conFlagFrom(const std::optional<RemoteConfiguration> &configuration);
