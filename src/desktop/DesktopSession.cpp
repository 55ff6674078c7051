/*
 * Decides at start-up whether this process owns the store's window or passes its request to the
 * one that does. It tries the session bus first and a socket in a private runtime folder second.
 * Once this process is the owner, incoming requests go through onRequest, which queues them until
 * attach supplies the window, then raises it and forwards the URLs. handOff runs before the window
 * is made; a screenshot run claims nothing and gets no notifier.
 */
#include "desktop/DesktopSession.h"

#include "app/LaunchOptions.h"
#include "desktop/BusInstance.h"
#include "desktop/DownloadNotifier.h"
#include "desktop/SocketInstance.h"
#include "desktop/WindowActivation.h"
#include "platform/Logging.h"
#include "saving/job/SaveJob.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QWindow>

#include <cstdio>
#include <utility>

DesktopSession::DesktopSession(QObject *parent) : QObject(parent) {}

DesktopSession::~DesktopSession() = default;

std::optional<int> DesktopSession::handOff(const LaunchOptions &options)
{
    m_independent = !options.screenshotFile.isEmpty();
    if (m_independent)
        return std::nullopt;
    const QString name = instanceName();
    const ActivationRequest request = ActivationRequest::forThisStart(options.openedUrl);
    QString error;

    m_bus = std::make_unique<BusInstance>(QDBusConnection::sessionBus(), name);
    switch (m_bus->claim()) {
    case BusInstance::Claim::Owned:
        connect(m_bus.get(), &BusInstance::requested, this, &DesktopSession::onRequest);
        qCDebug(lcPlatform).noquote() << "Later starts find this window on the session bus as" << name;
        return std::nullopt;
    case BusInstance::Claim::TakenByAnother:
        // The call's result becomes the exit code through handOver: 0 when delivered, 1 otherwise.
        return handOver(m_bus->handOff(request, &error), error);
    case BusInstance::Claim::Failed:
        // Only a failed bus falls through to the socket. A name owned by another process returns
        // at once, so one store's starts do not split across the two ways.
        m_bus.reset();
        break;
    }

    const QString folder = SocketInstance::runtimeFolder();
    // Without a usable private folder there is no socket, and that counts the same as a failed
    // claim.
    m_socket = folder.isEmpty() ? nullptr : std::make_unique<SocketInstance>(folder, name);
    switch (m_socket ? m_socket->claim() : SocketInstance::Claim::Failed) {
    case SocketInstance::Claim::Owned:
        connect(m_socket.get(), &SocketInstance::requested, this, &DesktopSession::onRequest);
        qCDebug(lcPlatform).noquote() << "Later starts find this window through" << m_socket->socketPath();
        return std::nullopt;
    case SocketInstance::Claim::TakenByAnother:
        return handOver(m_socket->handOff(request, &error), error);
    case SocketInstance::Claim::Failed:
        m_socket.reset();
        qCInfo(lcPlatform)
            << "Neither a session bus nor a private runtime folder: a later start opens another window";
        break;
    }
    // Each path that hands nothing over returns no exit code, so the caller goes on to make its
    // window.
    return std::nullopt;
}

int DesktopSession::handOver(bool delivered, const QString &error)
{
    if (delivered)
        return 0;
    std::fprintf(stderr, "Quillet is already running but did not answer: %s\n", qPrintable(error));
    return 1;
}

void DesktopSession::attach(QWindow *window, UrlHandler openUrl)
{
    m_window = window;
    m_openUrl = std::move(openUrl);
    if (m_independent)
        return;
    m_notifier = new DownloadNotifier(window, SaveJob::app(), QDBusConnection::sessionBus(), this);
    // Requests that came before the window are replayed in order. The exchange empties m_pending
    // first, so none runs twice.
    for (const ActivationRequest &request : std::exchange(m_pending, {}))
        onRequest(request);
}

QString DesktopSession::instanceName()
{
    const QString appId = QStringLiteral(QUILLET_APP_ID);
    const QString dataDir = qEnvironmentVariable("QUILLET_DATA_DIR");
    if (dataDir.isEmpty())
        return appId;
    // Bus names take no paths: the store's folder goes in as a digest.
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(QDir(dataDir).absolutePath()));
    // This keeps the first 16 hex digits of the SHA-256 of the cleaned absolute path, so "/tmp/a/"
    // and "/tmp/a" give the same name. The "Store_" prefix keeps the element from starting with a
    // digit.
    const QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    return appId + QStringLiteral(".Store_") + QString::fromLatin1(digest);
}

void DesktopSession::onRequest(const ActivationRequest &request)
{
    if (!m_window) {
        m_pending.append(request); // the window is on its way
        return;
    }
    qCDebug(lcPlatform) << "Another start brought the window to the front";
    // The window is raised even for a request without URLs, since that is all an Activate asks.
    bringToFront(m_window, request.activationToken);
    if (m_openUrl) {
        for (const QUrl &url : request.urls)
            m_openUrl(url);
    }
}
