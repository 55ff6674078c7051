#pragma once

#include "desktop/ActivationRequest.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

// org.freedesktop.Application as the running app answers it on the session bus: Activate brings the window to
// the front, Open also opens the URLs. ActivateAction is left out: the app has no desktop actions, so the bus
// answers a call of it with UnknownMethod.
class ApplicationInterface final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApplicationInterface)
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    using QObject::QObject;

    static constexpr const char *name = "org.freedesktop.Application";

public slots:
    // The method names are the interface's own.
    void Activate(const QVariantMap &platformData);
    void Open(const QStringList &uris, const QVariantMap &platformData);

signals:
    void requested(const ActivationRequest &request);
};
