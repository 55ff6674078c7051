#pragma once

#include "desktop/ActivationRequest.h"

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

class QDeadlineTimer;
class QLocalSocket;

// The running app where no session bus runs: the first start holds a lock file and listens on a local socket
// beside it, in a folder only the user may enter; a later start finds the lock held and writes its request,
// one line, to the socket. A lock whose process has died is taken over, and so is the socket it left.
class SocketInstance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SocketInstance)

public:
    enum class Claim { Owned, TakenByAnother, Failed };

    static constexpr int handOffTimeoutMs = 10000;
    static constexpr qint64 maxRequestBytes = 64 * 1024;

    // `folder` must be private to the user (see runtimeFolder()).
    SocketInstance(const QString &folder, const QString &name, QObject *parent = nullptr);

    [[nodiscard]] Claim claim();
    // Writes the request to the running app and waits for its answer; false, with the reason, when it failed.
    [[nodiscard]] bool handOff(const ActivationRequest &request, QString *error);
    [[nodiscard]] QString socketPath() const { return m_socketPath; }

    // The user's own folder for the socket: "quillet" in XDG_RUNTIME_DIR, else "quillet-UID" in the temporary
    // folder; empty when neither is private to the user.
    [[nodiscard]] static QString runtimeFolder();

signals:
    void requested(const ActivationRequest &request);

private:
    bool connectToRunningApp(QLocalSocket &socket, const QDeadlineTimer &deadline);
    void serve(QLocalSocket *socket);

    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer m_server;
};
