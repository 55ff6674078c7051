/*
 * Provides the single-instance handshake without a session bus. A lock file decides the owner,
 * which listens on a user-only local socket beside it. A later start connects, writes one JSON
 * line and waits for an "ok" line. Both files live in a private per-user folder. Each served
 * connection is answered with one line and then closed.
 */
#include "desktop/SocketInstance.h"

#include "platform/Logging.h"
#include "platform/PrivateFolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

namespace {

const QByteArray accepted = QByteArrayLiteral("ok\n");

} // namespace

SocketInstance::SocketInstance(const QString &folder, const QString &name, QObject *parent)
    : QObject(parent), m_socketPath(QDir(folder).filePath(name + QStringLiteral(".socket"))),
      m_lock(QDir(folder).filePath(name + QStringLiteral(".lock")))
{
    m_lock.setStaleLockTime(0); // held for the app's whole life: stale only when its process is gone
}

SocketInstance::Claim SocketInstance::claim()
{
    // A zero timeout tries once. A lock held by a live process gives TakenByAnother; any other
    // error, such as a folder that cannot be written, gives Failed.
    if (!m_lock.tryLock(0))
        return m_lock.error() == QLockFile::LockFailedError ? Claim::TakenByAnother : Claim::Failed;
    QLocalServer::removeServer(m_socketPath); // what a run that was killed left behind
    // UserAccessOption lets only the same user connect.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_socketPath)) {
        qCInfo(lcPlatform).noquote() << "Cannot listen on" << m_socketPath << ":" << m_server.errorString();
        // The lock is released so that a later start does not take this failed owner for a running
        // app.
        m_lock.unlock();
        return Claim::Failed;
    }
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection())
            serve(socket);
    });
    return Claim::Owned;
}

bool SocketInstance::handOff(const ActivationRequest &request, QString *error)
{
    QDeadlineTimer deadline(handOffTimeoutMs);
    QLocalSocket socket;
    if (!connectToRunningApp(socket, deadline)) {
        *error = socket.errorString();
        return false;
    }
    socket.write(request.toLine());
    // Each wait gets only what is left of the one deadline, so the whole hand-off stays within
    // handOffTimeoutMs.
    socket.waitForBytesWritten(int(deadline.remainingTime()));
    while (!socket.canReadLine() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    // A longer line, or no line before the deadline, does not compare equal to the expected
    // answer.
    if (socket.readLine(accepted.size() + 1) == accepted)
        return true;
    *error = socket.state() == QLocalSocket::ConnectedState && deadline.hasExpired()
                 ? QStringLiteral("no answer within %1 seconds").arg(handOffTimeoutMs / 1000)
                 : QStringLiteral("the running app did not take the request");
    return false;
}

QString SocketInstance::runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // XDG_RUNTIME_DIR is used only when it names an existing absolute folder. Otherwise, or when
    // the private subfolder cannot be made, a folder in the temp directory named with the
    // effective uid is tried.
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir()) {
        const QString folder = privateFolder(QDir(runtime).filePath(QStringLiteral("quillet")));
        if (!folder.isEmpty())
            return folder;
    }
    return privateFolder(QDir::temp().filePath(QStringLiteral("quillet-%1").arg(::geteuid())));
}

// The first start takes the lock a moment before it listens: a later start that comes in between tries again.
bool SocketInstance::connectToRunningApp(QLocalSocket &socket, const QDeadlineTimer &deadline)
{
    for (;;) {
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            return true;
        if (deadline.hasExpired())
            return false;
        // A connection that fails while the owner sits between locking and listening is retried
        // after this pause until the deadline.
        QThread::msleep(20);
    }
}

void SocketInstance::serve(QLocalSocket *socket)
{
    // Parented to this instance, so a connection still open is freed with it; otherwise it deletes
    // itself on disconnect.
    socket->setParent(this);
    socket->setReadBufferSize(maxRequestBytes);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() >= maxRequestBytes)
                socket->abort(); // no request is that long
            return;
        }
        const std::optional<ActivationRequest> request = ActivationRequest::fromLine(socket->readLine());
        if (!request)
            qCInfo(lcPlatform).noquote() << "Ignored a request on" << m_socketPath << "that is none";
        // A bad line still gets an answer, so the sender hears "no" at once instead of waiting out
        // its deadline.
        socket->write(request ? accepted : QByteArrayLiteral("no\n"));
        socket->disconnectFromServer();
        // The signal comes after the answer is queued, so the sender is answered before the window
        // is raised.
        if (request)
            emit requested(*request);
    });
}
