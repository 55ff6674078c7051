#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QDBusError;
class QWindow;
class SaveJob;
struct SaveFailure;

// Tells the desktop when a download of the job ends while the user is in another window: ready to save (with
// the video's name) or failed (with the reason), as a notification of org.freedesktop.Notifications with the
// app's icon. Clicking it brings the window to the front. Nothing is shown while the window is the active
// one; where no notification service runs, there is one log line instead.
class DownloadNotifier final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DownloadNotifier)

public:
    DownloadNotifier(QWindow *window, SaveJob *job, const QDBusConnection &bus, QObject *parent = nullptr);

private slots:
    // The notification service's signals.
    void onActionInvoked(uint id, const QString &actionKey);
    void onActivationToken(uint id, const QString &token);

private:
    struct Notice
    {
        QString title;
        QString text;
        QString category; // a standard notification category, "transfer.complete" or "transfer.error"
    };

    void tell(const Notice &notice);
    void send(const Notice &notice);
    void listenToService();
    static void logNotShown(const QString &reason);

    QPointer<QWindow> m_window;
    QDBusConnection m_bus;
    std::optional<bool> m_bodyMarkup; // whether the service reads markup in a notification's text, once asked
    bool m_listening = false;
    uint m_noticeId = 0; // the notice on show, replaced by the next one
    // A notice is on its way to the service until its id comes back; a newer one waits for that id, so that
    // it replaces the one on show rather than showing beside it. Only the newest waits.
    bool m_sending = false;
    std::optional<Notice> m_nextNotice;
    QString m_activationToken;
};
