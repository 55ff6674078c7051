/*
 * Turns the save job's finished and failed signals into org.freedesktop.Notifications calls, but
 * only while the window is not active. The first notice asks the service's capabilities to learn
 * whether the text must be HTML-escaped; later notices are sent at once. Notices go out one at a
 * time, so each can replace the previous one by its id. Clicking the current notice's default
 * action raises the window, using the token the service sent for that notice.
 */
#include "desktop/DownloadNotifier.h"

#include "desktop/WindowActivation.h"
#include "platform/LogText.h"
#include "platform/Logging.h"
#include "saving/job/SaveJob.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QWindow>

#include <utility>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString defaultAction = QStringLiteral("default");

QDBusMessage notificationsCall(const QString &method)
{
    return QDBusMessage::createMethodCall(service, path, service, method);
}

} // namespace

DownloadNotifier::DownloadNotifier(QWindow *window, SaveJob *job, const QDBusConnection &bus, QObject *parent)
    : QObject(parent), m_window(window), m_bus(bus)
{
    // suggestedName becomes the body; the URL is not shown.
    connect(job, &SaveJob::finished, this, [this](const QUrl &, const QString &suggestedName) {
        tell({tr("Video ready to save"), suggestedName, QStringLiteral("transfer.complete")});
    });
    connect(job, &SaveJob::failed, this, [this](const SaveFailure &failure) {
        tell({tr("Download failed"), failure.reasonText(), QStringLiteral("transfer.error")});
    });
}

void DownloadNotifier::tell(const Notice &notice)
{
    // A notice that comes while the window is gone or active is dropped, not kept for later.
    if (!m_window || m_window->isActive())
        return;
    if (!m_bus.isConnected()) {
        logNotShown(QStringLiteral("no session bus"));
        return;
    }
    if (m_bodyMarkup) {
        send(notice);
        return;
    }
    // Asked once: a service that reads markup needs the text's "&" and "<" escaped, one that does not must
    // not.
    auto *asked =
        new QDBusPendingCallWatcher(m_bus.asyncCall(notificationsCall(QStringLiteral("GetCapabilities"))));
    // The notice is captured by value, so it lasts until the answer comes. A failed query leaves
    // m_bodyMarkup unset, so the next notice asks again.
    connect(asked, &QDBusPendingCallWatcher::finished, this, [this, notice](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QStringList> capabilities = *call;
        if (capabilities.isError()) {
            logNotShown(capabilities.error().message());
            return;
        }
        m_bodyMarkup = capabilities.value().contains(QStringLiteral("body-markup"));
        send(notice);
    });
}

void DownloadNotifier::send(const Notice &notice)
{
    if (m_sending) {
        // Only the latest waiting notice is kept; one that was already waiting is overwritten.
        m_nextNotice = notice;
        return;
    }
    m_sending = true;
    listenToService();
    // desktop-entry lets the service find the app's name and icon from its desktop file.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral(QUILLET_APP_ID)},
                            {QStringLiteral("category"), notice.category}};
    QDBusMessage notify = notificationsCall(QStringLiteral("Notify"));
    // app name, the notice it replaces, icon, summary, body, actions, hints, expiry (-1: the service's own)
    notify << QStringLiteral("Quillet") << m_noticeId << QStringLiteral(QUILLET_APP_ID) << notice.title
           << (*m_bodyMarkup ? notice.text.toHtmlEscaped() : notice.text)
           << QStringList{defaultAction, tr("Show")} << hints << -1;
    auto *sent = new QDBusPendingCallWatcher(m_bus.asyncCall(notify));
    connect(sent, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<uint> id = *call;
        if (id.isError())
            logNotShown(id.error().message());
        else
            m_noticeId = id.value();
        m_sending = false;
        // After a failed send, the waiting notice still goes out, reusing the last id that worked.
        if (std::optional<Notice> next = std::exchange(m_nextNotice, std::nullopt))
            send(*next);
    });
}

// Only once a notice is sent: at start-up the app asks nothing of the service.
void DownloadNotifier::listenToService()
{
    // The signals are subscribed once. They arrive for every notice the service shows, so the
    // handlers filter by id.
    if (m_listening)
        return;
    m_listening = true;
    m_bus.connect(service, path, service, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(service, path, service, QStringLiteral("ActivationToken"), this,
                  SLOT(onActivationToken(uint, QString)));
}

void DownloadNotifier::onActivationToken(uint id, const QString &token)
{
    // m_noticeId is 0 before any notice was shown, so id 0 is rejected rather than matched.
    if (id != 0 && id == m_noticeId)
        m_activationToken = token;
}

void DownloadNotifier::onActionInvoked(uint id, const QString &actionKey)
{
    if (id == 0 || id != m_noticeId || actionKey != defaultAction)
        return;
    // The token is used once and cleared. Without a token from the service, an empty one is
    // passed.
    bringToFront(m_window, std::exchange(m_activationToken, {}));
}

void DownloadNotifier::logNotShown(const QString &reason)
{
    qCInfo(lcPlatform).noquote() << "No desktop notification:" << quotedForLog(reason);
}
