#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>
#include <QVariantMap>

#include <chrono>

// One request as the stand-in server received it.
struct RecordedRequest
{
    QByteArray method;
    QByteArray path;                              // without the query
    QByteArray query;                             // raw, as sent
    QList<QPair<QByteArray, QByteArray>> headers; // in the order sent
    QByteArray body;

    [[nodiscard]] QByteArray header(const QByteArray &name) const;
};

// A scripted HTTP/1.1 server on loopback for tests: answers routes set by the test and records every request.
class StandInServer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StandInServer)
    Q_PROPERTY(QString baseUrl READ baseUrl CONSTANT)
    Q_PROPERTY(int requestCount READ requestCount NOTIFY requestReceived)

public:
    // How an answer is delivered.
    enum Delivery {
        Complete,  // status, headers and the whole body
        Truncated, // announces the whole body, sends half of it, then closes the connection
        Stalled,   // announces the whole body, sends half of it, then sends nothing more
        Dropped,   // closes the connection without answering
        Trickled,  // announces the whole body, then sends it a byte at a time, one every trickle interval
        Endless    // announces no length and sends the body over and over until the client goes
    };
    Q_ENUM(Delivery)

    explicit StandInServer(QObject *parent = nullptr);

    [[nodiscard]] QString baseUrl() const; // http://127.0.0.1:<port>
    [[nodiscard]] Q_INVOKABLE QString url(const QString &path) const;

    // Answers `method path` (any query) with this status, body and extra headers. A Content-Length among the
    // headers replaces the true one, so an answer can announce what it never sends.
    Q_INVOKABLE void route(const QString &method, const QString &path, int status, const QByteArray &body,
                           const QVariantMap &headers = {}, Delivery delivery = Complete);

    // Between two bytes of a trickled answer; 100 ms unless set.
    void setTrickleInterval(std::chrono::milliseconds interval) { m_trickleInterval = interval; }

    [[nodiscard]] const QList<RecordedRequest> &requests() const { return m_requests; }
    [[nodiscard]] int requestCount() const { return int(m_requests.size()); }
    // The last request for QML tests: method, path, query, body and headers (lower-case names).
    [[nodiscard]] Q_INVOKABLE QVariantMap lastRequest() const;

signals:
    void requestReceived();

private:
    struct Route
    {
        int status = 200;
        QByteArray body;
        QVariantMap headers;
        Delivery delivery = Complete;
    };

    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const RecordedRequest &request);
    void trickle(QTcpSocket *socket, const QByteArray &body);
    static void sendWithoutEnd(QTcpSocket *socket, const QByteArray &body);

    QTcpServer m_server;
    QHash<QByteArray, Route> m_routes; // "METHOD /path"
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<RecordedRequest> m_requests;
    std::chrono::milliseconds m_trickleInterval{100};
};
