/*
 * Starts a private dbus-daemon for tests. It writes a bus configuration into the object's
 * temporary folder, launches the daemon with it and reads the address the daemon prints. Any
 * failure leaves a message in m_error and m_address empty. The daemon is terminated when the
 * object is destroyed.
 */
#include "PrivateSessionBus.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// %1 becomes the temporary folder, so the daemon's socket is created there.
constexpr char configuration[] =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

PrivateSessionBus::PrivateSessionBus()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        m_error =
            QStringLiteral("no dbus-daemon (the package dbus-daemon; scripts/install-deps.sh installs it)");
        return;
    }
    QFile config(QDir(m_folder.path()).filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(QString::fromLatin1(configuration).arg(m_folder.path()).toUtf8()) < 0) {
        m_error = config.errorString();
        return;
    }
    // Closed before the daemon starts, so the written configuration is flushed to disk when the
    // daemon reads it.
    config.close();
    // --nofork keeps the daemon a child that m_daemon can terminate; --print-address=1 writes its
    // address to standard output.
    m_daemon.start(daemon, {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                            QStringLiteral("--config-file=") + config.fileName()});
    // The daemon prints its address once it listens.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
    }
    m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    // An empty address means the daemon failed, so its error output is kept for the message.
    if (m_address.isEmpty())
        m_error = QStringLiteral("dbus-daemon gave no address: ") +
                  QString::fromLocal8Bit(m_daemon.readAllStandardError());
}

PrivateSessionBus::~PrivateSessionBus()
{
    m_daemon.terminate();
    m_daemon.waitForFinished(5000);
}
