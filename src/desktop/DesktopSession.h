#pragma once

#include "desktop/ActivationRequest.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class BusInstance;
class DownloadNotifier;
class SocketInstance;
class QWindow;
struct LaunchOptions;

// The app as one window on the desktop. The first start of a store takes the window for itself; a later start
// hands its URL (or just its wish to see the window) to the first and ends, so there is never a second window
// on the same store. Found over the session bus where one runs, else over a local socket. Downloads that end
// while the window is in the background are told by a desktop notification.
class DesktopSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopSession)

public:
    using UrlHandler = std::function<void(const QUrl &)>;

    explicit DesktopSession(QObject *parent = nullptr);
    ~DesktopSession() override;

    // Before the window is made. Takes the window for this process; or, when another process has it, hands
    // this start's request over and answers the exit code to end with: 0 when the running app took it, 1 when
    // it did not answer. A screenshot run is a tool of its own: it takes nothing and hands nothing over.
    [[nodiscard]] std::optional<int> handOff(const LaunchOptions &options);
    // Once the window is there: later starts bring it to the front and their URLs go to `openUrl`; downloads
    // of the app's save job that end while the window is not active are told by a desktop notification.
    void attach(QWindow *window, UrlHandler openUrl);

    // The bus name for this store: the app id for the default store, a name of its own for QUILLET_DATA_DIR.
    [[nodiscard]] static QString instanceName();

private:
    [[nodiscard]] static int handOver(bool delivered, const QString &error);
    void onRequest(const ActivationRequest &request);

    std::unique_ptr<BusInstance> m_bus;
    std::unique_ptr<SocketInstance> m_socket;
    bool m_independent = false;
    QPointer<QWindow> m_window;
    UrlHandler m_openUrl;
    QList<ActivationRequest> m_pending;
    DownloadNotifier *m_notifier = nullptr;
};
