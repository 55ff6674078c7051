#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A session bus of the test's own: a dbus-daemon on a socket in a temporary folder, where anyone may own any
// name and no service is started on demand, so nothing of the machine's desktop answers on it. Ended with the
// object.
class PrivateSessionBus final
{
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    Q_DISABLE_COPY_MOVE(PrivateSessionBus)

    // The bus's address for DBUS_SESSION_BUS_ADDRESS and QDBusConnection::connectToBus; empty when the daemon
    // did not start (see error()).
    [[nodiscard]] QString address() const { return m_address; }
    [[nodiscard]] QString error() const { return m_error; }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};
