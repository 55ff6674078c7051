#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The requests to the three download services of the API marketplace. Each turns its input into one GET and
// reports, on the main thread, either the address of a file to fetch or a failure. Logs the answer's problem
// (never the key). Keeps no state of its own between requests.
class DownloadServices final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DownloadServices)

public:
    enum class Service { TikTok, YouTube, Instagram };

    explicit DownloadServices(QNetworkAccessManager *network, QObject *parent = nullptr);

    // The link is the normalised link; it is inserted into the service's query fully encoded.
    void fetchTikTokVideo(const QString &link);
    void fetchYouTubeVideo(const QString &videoId);
    void fetchInstagramVideo(const QString &link);

    // The address a request goes to: base address + path + the fully encoded value.
    [[nodiscard]] static QUrl requestAddress(Service service, const QString &value);

signals:
    void requestStarted(); // a request is about to be sent (the home screen starts loading)
    void fileAddressFound(const QUrl &fileAddress);
    void failed();

private:
    void send(Service service, const QString &value);
    void handleAnswer(Service service, QNetworkReply *reply);

    QNetworkAccessManager *m_network;
};
