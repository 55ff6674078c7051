#pragma once

#include "saving/job/SaveFailure.h"
#include "saving/links/VideoLink.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkReply;

// The requests to the three download services of the API marketplace, from one table. A link turns into one
// GET carrying the marketplace key (kept to the service's origin) and ends, on the main thread, in either the
// address of a file to fetch (with the video's title when the answer gives one) or a failure. The answer is
// read up to 4 MiB and must be whole within the service time limit (AppConfig::serviceTimeLimit), however
// slowly it trickles in. Logs the answer's problem, quoted, never the key.
class DownloadServices final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DownloadServices)

public:
    explicit DownloadServices(QObject *parent = nullptr);

    // Asks the link's service. A link that cannot be fetched (no platform, a YouTube link without an id)
    // fails at once, on the next turn of the event loop.
    void ask(const VideoLink &link);
    // Stops the request under way, or a failure of it still to be reported; nothing is emitted for it.
    void cancel();

    // The address a request for the link goes to: base address + path + query name + the fully encoded value.
    // Invalid when the link has no service or the result does not form an address.
    [[nodiscard]] static QUrl requestAddress(const VideoLink &link);

signals:
    void fileAddressFound(const QUrl &fileAddress, const QString &title);
    void failed(const SaveFailure &failure);

private:
    void failSoon(const SaveFailure &failure);
    void handleAnswer(LinkRules::Platform platform, QNetworkReply *reply);

    QPointer<QNetworkReply> m_reply;
    // Counts requests, so that a failure queued for one is not reported for the next.
    quint64 m_request = 0;
};
