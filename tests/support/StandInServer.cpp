/*
 * A minimal HTTP/1.1 server on a loopback port for tests. It buffers each connection's input until
 * the headers and announced body have arrived, then records the request. It answers from a table
 * of routes keyed by method and path, and each route's delivery mode decides how the body is sent:
 * complete, dropped, trickled byte by byte, endless, or half sent. Every response carries
 * Connection: close.
 */
#include "StandInServer.h"

#include <QTcpSocket>
#include <QTimer>

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    // Linear, case-insensitive search; the first matching header wins, and an empty value is
    // returned when none matches.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

StandInServer::StandInServer(QObject *parent) : QObject(parent)
{
    // Port 0 lets the system pick a free port, which baseUrl reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Parented to the server so any socket still open goes with it.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // The buffer entry is dropped so no key outlives its socket.
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

QString StandInServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

QString StandInServer::url(const QString &path) const
{
    return baseUrl() + path;
}

void StandInServer::route(const QString &method, const QString &path, int status, const QByteArray &body,
                          const QVariantMap &headers, Delivery delivery)
{
    // The key looks like "GET /media" and leaves out the query; routing the same method and path
    // again replaces the earlier route.
    m_routes.insert(method.toLatin1() + ' ' + path.toLatin1(), Route{status, body, headers, delivery});
}

QVariantMap StandInServer::lastRequest() const
{
    if (m_requests.isEmpty())
        return {};
    const RecordedRequest &request = m_requests.last();
    QVariantMap headers;
    for (const auto &[key, value] : request.headers)
        headers.insert(QString::fromLatin1(key).toLower(), QString::fromUtf8(value));
    return {{QStringLiteral("method"), QString::fromLatin1(request.method)},
            {QStringLiteral("path"), QString::fromLatin1(request.path)},
            {QStringLiteral("query"), QString::fromLatin1(request.query)},
            {QStringLiteral("body"), QString::fromUtf8(request.body)},
            {QStringLiteral("headers"), headers}};
}

void StandInServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // Nothing is parsed until the blank line ending the headers has arrived.
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    RecordedRequest request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // A request line without a target closes the connection without an answer.
    if (requestLine.size() < 2)
        return socket->disconnectFromHost();
    request.method = requestLine.at(0);
    const QByteArray target = requestLine.at(1);
    // For example "/dl?v=abc" gives path "/dl" and query "v=abc".
    const int queryStart = target.indexOf('?');
    request.path = queryStart < 0 ? target : target.left(queryStart);
    request.query = queryStart < 0 ? QByteArray() : target.mid(queryStart + 1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int colon = lines.at(i).indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = lines.at(i).left(colon).trimmed();
        const QByteArray value = lines.at(i).mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("content-length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    // For example headerEnd 100 and Content-Length 5 need 109 bytes: 100 of headers, 4 for the
    // blank line, 5 of body.
    if (buffer.size() < headerEnd + 4 + contentLength)
        return; // the body is still on its way
    request.body = buffer.mid(headerEnd + 4, contentLength);
    m_buffers.remove(socket);

    m_requests.append(request);
    answer(socket, request);
    // Emitted after the answer is written, so a listener sees the request already recorded.
    emit requestReceived();
}

void StandInServer::answer(QTcpSocket *socket, const RecordedRequest &request)
{
    const auto found = m_routes.constFind(request.method + ' ' + request.path);
    // An unknown method and path gets a complete 404 "not found".
    const Route route = found == m_routes.cend() ? Route{404, "not found", {}, Complete} : *found;
    if (route.delivery == Dropped) {
        socket->abort();
        return;
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " Stand-in\r\n";
    // A Content-Length is added unless the route sets one itself or the body is endless.
    bool announced = route.delivery == Endless; // an endless body runs until the connection closes
    for (auto it = route.headers.cbegin(); it != route.headers.cend(); ++it) {
        head += it.key().toLatin1() + ": " + it.value().toString().toUtf8() + "\r\n";
        announced = announced || it.key().compare(u"Content-Length", Qt::CaseInsensitive) == 0;
    }
    if (!announced)
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);

    if (route.delivery == Trickled)
        return trickle(socket, route.body);
    if (route.delivery == Endless)
        return sendWithoutEnd(socket, route.body);
    if (route.delivery == Complete) {
        socket->write(route.body);
        socket->disconnectFromHost();
        return;
    }
    // Any remaining mode writes half the body, for example 5 of 10 bytes; only Truncated then
    // closes, the others leave the connection open.
    socket->write(route.body.left(route.body.size() / 2));
    socket->flush();
    if (route.delivery == Truncated)
        socket->disconnectFromHost();
}

void StandInServer::trickle(QTcpSocket *socket, const QByteArray &body)
{
    // Parented to the socket, so the timer goes away with it.
    auto *timer = new QTimer(socket);
    // One byte per tick; the tick after the last byte stops the timer and closes, so a 3-byte body
    // takes 4 ticks.
    connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent = qsizetype(0)]() mutable {
        if (sent == body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid(sent++, 1));
    });
    timer->start(m_trickleInterval);
}

void StandInServer::sendWithoutEnd(QTcpSocket *socket, const QByteArray &body)
{
    // The body again and again, in pieces of 64 KiB or more, topped up as the client takes them.
    const QByteArray unit = body.isEmpty() ? QByteArray(1, '\0') : body;
    QByteArray piece = unit;
    // For example a 1000-byte body repeats 66 times to 66000 bytes, the first size of at least
    // 65536.
    while (piece.size() < 64 * 1024)
        piece += unit;
    const auto topUp = [socket, piece] {
        // Keeps under four pieces queued, and stops writing once the socket is no longer
        // connected.
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < 4 * piece.size())
            socket->write(piece);
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    // Fills the queue once now; each bytesWritten then tops it up again.
    topUp();
}
