/*
 * Claims a well-known session-bus name for the first start and exports ApplicationInterface at the
 * matching object path, passing its requests on as its own signal. A later start uses the same
 * name and path to call the owner. The destructor releases only what claim kept.
 */
#include "desktop/BusInstance.h"

#include "desktop/ApplicationInterface.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

BusInstance::BusInstance(const QDBusConnection &bus, const QString &serviceName, QObject *parent)
    : QObject(parent), m_bus(bus), m_serviceName(serviceName)
{
}

BusInstance::~BusInstance()
{
    // A failed claim has already undone its own registration, so only kept state is released here.
    if (m_owned)
        m_bus.unregisterService(m_serviceName);
    if (m_interface)
        m_bus.unregisterObject(objectPath(m_serviceName));
}

BusInstance::Claim BusInstance::claim()
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return Claim::Failed;
    // The object first: a call that comes as soon as the name is owned finds it.
    m_interface = new ApplicationInterface(this);
    connect(m_interface, &ApplicationInterface::requested, this, &BusInstance::requested);
    if (!m_bus.registerObject(objectPath(m_serviceName), m_interface, QDBusConnection::ExportAllSlots))
        return Claim::Failed;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(m_serviceName, QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    // With DontQueueService, a name held by another process gives a valid reply other than
    // ServiceRegistered instead of a place in a queue. An invalid reply means the bus itself
    // failed.
    m_owned = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (m_owned)
        return Claim::Owned;
    m_bus.unregisterObject(objectPath(m_serviceName));
    delete m_interface;
    m_interface = nullptr;
    return reply.isValid() ? Claim::TakenByAnother : Claim::Failed;
}

bool BusInstance::handOff(const ActivationRequest &request, QString *error)
{
    const bool opens = !request.urls.isEmpty();
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_serviceName, objectPath(m_serviceName), ApplicationInterface::name,
                                       opens ? QStringLiteral("Open") : QStringLiteral("Activate"));
    if (opens)
        call << request.uriList();
    call << request.platformData();
    // This blocks the later start for up to handOffTimeoutMs. Any reply that is not an error
    // counts as delivered.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, handOffTimeoutMs);
    if (reply.type() != QDBusMessage::ErrorMessage)
        return true;
    *error = reply.errorMessage();
    return false;
}

QString BusInstance::objectPath(const QString &serviceName)
{
    // For example, org.example.App becomes /org/example/App.
    return QLatin1Char('/') + QString(serviceName).replace(QLatin1Char('.'), QLatin1Char('/'));
}
