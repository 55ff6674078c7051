#include "tools/PlotWriter.h"

#include "config/AppConfig.h"
#include "tools/ChatReply.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

constexpr int requestTimeoutMs = 60 * 1000;

// True when no HTTP answer came back whole: no connection, a time-out, a dropped or truncated answer. An
// answer with an error status is not one: its body is read like any other and fails as a reply.
bool isTransportFailure(const QNetworkReply &reply)
{
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError)
        return false;
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return true;
    const bool fromStatus =
        (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
        (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError) ||
        error == QNetworkReply::ProtocolInvalidOperationError;
    return !fromStatus;
}

} // namespace

PlotWriter::PlotWriter(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

void PlotWriter::setGenre(const QString &genre)
{
    if (genre == m_genre)
        return;
    const bool could = canGenerate();
    m_genre = genre;
    emit genreChanged();
    if (could != canGenerate())
        emit canGenerateChanged();
}

QString PlotWriter::serviceUrl() const
{
    return m_serviceUrl.isEmpty() ? AppConfig::openAiUrl() : m_serviceUrl;
}

void PlotWriter::setServiceUrl(const QString &url)
{
    if (url == m_serviceUrl)
        return;
    m_serviceUrl = url;
    emit serviceUrlChanged();
}

void PlotWriter::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    const bool could = canGenerate();
    m_isLoading = loading;
    emit isLoadingChanged();
    if (could != canGenerate())
        emit canGenerateChanged();
}

void PlotWriter::setGeneratedPlot(const QString &plot)
{
    if (plot == m_generatedPlot)
        return;
    m_generatedPlot = plot;
    emit generatedPlotChanged();
}

QByteArray PlotWriter::requestBody(const QString &genre)
{
    const QJsonArray messages{
        QJsonObject{{QStringLiteral("role"), QStringLiteral("system")},
                    {QStringLiteral("content"), QStringLiteral("You are a creative screenwriter.")}},
        QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                    {QStringLiteral("content"),
                     QStringLiteral("Generate a short, creative movie plot in the genre: ") + genre}},
    };
    const QJsonObject body{
        {QStringLiteral("model"), QStringLiteral("gpt-3.5-turbo")},
        {QStringLiteral("messages"), messages},
        {QStringLiteral("temperature"), 0.9},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

void PlotWriter::generate()
{
    if (!canGenerate())
        return;
    setLoading(true);
    setGeneratedPlot(QString());

    QNetworkRequest request{QUrl(serviceUrl())};
    request.setRawHeader("Authorization", "Bearer " + AppConfig::openAiApiKey().toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(requestTimeoutMs);
    QNetworkReply *reply = m_network->post(request, requestBody(m_genre));
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleReply(reply); });
}

void PlotWriter::handleReply(QNetworkReply *reply)
{
    reply->deleteLater();
    setLoading(false);
    if (isTransportFailure(*reply)) {
        qDebug().noquote() << "OpenAI error:" << reply->errorString();
        return;
    }
    const std::optional<QString> answer = parseChatReply(reply->readAll());
    if (!answer) {
        qDebug("Failed to parse OpenAI response");
        return;
    }
    setGeneratedPlot(answer->trimmed());
}
