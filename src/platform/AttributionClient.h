#pragma once

#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class AttributionDelegate;

// Stand-in for the install-attribution client. There is no attribution service on the desktop: the client
// remembers what it was told and, in debug mode, logs each call (never the developer key).
class AttributionClient final
{
public:
    static AttributionClient &shared();

    void setDevKey(const QString &devKey);
    void setAppId(const QString &appId);
    void setDebug(bool debug);
    void setDelegate(AttributionDelegate *delegate);
    void start();
    void handleOpenUrl(const QUrl &url, const QVariantMap &options);
    void continueUserActivity(const QVariantMap &activity);

    [[nodiscard]] bool isStarted() const { return m_started; }
    [[nodiscard]] AttributionDelegate *delegate() const { return m_delegate; }
    // The calls received so far, by name (with the URL for open-URL calls), for diagnostics and tests.
    [[nodiscard]] const QStringList &calls() const { return m_calls; }
    void reset();

private:
    void record(const QString &call);

    QString m_devKey;
    QString m_appId;
    bool m_debug = false;
    bool m_started = false;
    AttributionDelegate *m_delegate = nullptr;
    QStringList m_calls;
};
