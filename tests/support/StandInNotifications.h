#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A stand-in for the desktop's notification service (org.freedesktop.Notifications) on a test's own session
// bus: it records every notification it is sent, and can click one as a user would.
class StandInNotifications final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StandInNotifications)
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notification
    {
        uint id = 0;
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
    };

    // `capabilities` is what GetCapabilities answers.
    explicit StandInNotifications(QStringList capabilities, QObject *parent = nullptr);
    ~StandInNotifications() override { stopServing(); }

    // Takes the service's name and path on `bus` until it is destroyed; false when the bus refused.
    [[nodiscard]] bool serveOn(const QDBusConnection &bus);

    [[nodiscard]] const QList<Notification> &received() const { return m_received; }
    // A click on the notification: the activation token for the window, then the action.
    void click(uint id, const QString &actionKey, const QString &activationToken);

public slots:
    // The service's methods, named as org.freedesktop.Notifications names them on the bus.
    QStringList GetCapabilities();
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout);
    void CloseNotification(uint id);

signals:
    void ActionInvoked(uint id, const QString &actionKey);
    void ActivationToken(uint id, const QString &activationToken);
    void NotificationClosed(uint id, uint reason);

private:
    void stopServing();

    QStringList m_capabilities;
    QDBusConnection m_bus{QString()};
    QList<Notification> m_received;
    uint m_lastId = 0;
};
