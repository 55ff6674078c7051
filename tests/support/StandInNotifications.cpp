/*
 * Serves org.freedesktop.Notifications on a given bus. Its slots are exported as the service's
 * methods: Notify records each call and hands out ids. click and CloseNotification emit the
 * service's signals.
 */
#include "StandInNotifications.h"

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
constexpr uint closedByCall = 3;

} // namespace

StandInNotifications::StandInNotifications(QStringList capabilities, QObject *parent)
    : QObject(parent), m_capabilities(std::move(capabilities))
{
}

// The connection is kept so stopServing can unregister later; the object path is registered before
// the name is taken.
bool StandInNotifications::serveOn(const QDBusConnection &bus)
{
    m_bus = bus;
    return m_bus.registerObject(path, this,
                                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
           m_bus.registerService(service);
}

void StandInNotifications::stopServing()
{
    // m_bus starts as an unconnected connection, so destruction does nothing when serveOn was
    // never called.
    if (!m_bus.isConnected())
        return;
    m_bus.unregisterService(service);
    m_bus.unregisterObject(path);
}

void StandInNotifications::click(uint id, const QString &actionKey, const QString &activationToken)
{
    // The token is emitted before the action, so a listener already holds it when the action
    // arrives.
    emit ActivationToken(id, activationToken);
    emit ActionInvoked(id, actionKey);
}

QStringList StandInNotifications::GetCapabilities()
{
    return m_capabilities;
}

uint StandInNotifications::Notify(const QString &appName, uint replacesId, const QString &appIcon,
                                  const QString &summary, const QString &body, const QStringList &actions,
                                  const QVariantMap &hints, int expireTimeout)
{
    // A nonzero replacesId reuses that id; otherwise ids count up from 1, since 0 means no
    // replacement.
    const uint id = replacesId != 0 ? replacesId : ++m_lastId;
    m_received.append({id, appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
    return id;
}

void StandInNotifications::CloseNotification(uint id)
{
    emit NotificationClosed(id, closedByCall);
}
