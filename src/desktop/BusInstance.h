#pragma once

#include "desktop/ActivationRequest.h"

#include <QDBusConnection>
#include <QObject>

class ApplicationInterface;

// The running app on the session bus, as desktop apps are found: the first start owns a well-known name and
// answers org.freedesktop.Application under it; a later start finds the name owned and calls the owner.
class BusInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BusInstance)

public:
    enum class Claim {
        Owned,          // this process answers under the name
        TakenByAnother, // another process does: hand the request over
        Failed          // the bus would not say (no bus, or it refused)
    };

    // How long a later start waits for the running app to answer: it may still be starting.
    static constexpr int handOffTimeoutMs = 10000;

    BusInstance(const QDBusConnection &bus, const QString &serviceName, QObject *parent = nullptr);
    ~BusInstance() override;

    [[nodiscard]] Claim claim();
    // Calls Activate (or Open, with URLs) on the name's owner; false, with the bus's reason, when it failed.
    [[nodiscard]] bool handOff(const ActivationRequest &request, QString *error);

    // The object path the interface is at: the name with its dots as slashes.
    [[nodiscard]] static QString objectPath(const QString &serviceName);

signals:
    void requested(const ActivationRequest &request);

private:
    QDBusConnection m_bus;
    QString m_serviceName;
    ApplicationInterface *m_interface = nullptr;
    bool m_owned = false;
};
