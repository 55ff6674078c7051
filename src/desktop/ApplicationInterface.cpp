/*
 * Turns the bus's Activate and Open calls into ActivationRequest values and emits them; Activate
 * never carries URLs.
 */
#include "desktop/ApplicationInterface.h"

#include "platform/Logging.h"

void ApplicationInterface::Activate(const QVariantMap &platformData)
{
    emit requested(ActivationRequest::fromBus({}, platformData));
}

void ApplicationInterface::Open(const QStringList &uris, const QVariantMap &platformData)
{
    const ActivationRequest request = ActivationRequest::fromBus(uris, platformData);
    // fromBus drops text that is no absolute URL, so the difference in counts is the number
    // dropped.
    if (request.urls.size() < uris.size())
        qCInfo(lcPlatform) << "Left out" << uris.size() - request.urls.size() << "opened text that is no URL";
    emit requested(request);
}
