/*
 * Sends the typed genre to the chat-completion service and turns the reply into either a plot or a
 * PlotFailure the screen can show. generate checks canGenerate and the key, marks the writer
 * loading, clears the old plot and failure, then posts requestBody; handleReply runs when the
 * reply finishes and ends the loading state on every path. Each setter emits only on a real
 * change, and the genre and loading setters compare canGenerate before and after, so
 * canGenerateChanged fires only when it flips.
 */
#include "tools/PlotWriter.h"

#include "config/AppConfig.h"
#include "platform/Logging.h"
#include "platform/Network.h"
#include "tools/ChatReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

// Sixty seconds, handed to Network::keyedRequest for every post.
constexpr std::chrono::milliseconds requestTimeout{60 * 1000};

} // namespace

PlotWriter::PlotWriter(QObject *parent) : QObject(parent) {}

void PlotWriter::setGenre(const QString &genre)
{
    if (genre == m_genre)
        return;
    // canGenerate depends on both the genre and the loading flag, so it is read before the change;
    // typing "noir" into an empty field while idle flips it from false to true.
    const bool could = canGenerate();
    m_genre = genre;
    emit genreChanged();
    if (could != canGenerate())
        emit canGenerateChanged();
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

void PlotWriter::setFailure(std::optional<PlotFailure> failure)
{
    // Clearing an absent failure is the only case skipped; any new failure emits, since two
    // failures are not compared.
    if (!failure && !m_failure)
        return;
    m_failure = std::move(failure);
    emit failureReasonChanged();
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
    const QString key = AppConfig::openAiApiKey();
    if (key.isEmpty()) {
        // Loading is never set on this path, so canGenerate stays true and the user can try again
        // at once.
        setGeneratedPlot(QString());
        qCDebug(lcTools, "OpenAI error: no API key is set");
        setFailure(PlotFailure{PlotReason::NoKey, {}});
        return;
    }
    // Loading is set first: it makes canGenerate false, so a second call returns early until
    // handleReply runs.
    setLoading(true);
    setGeneratedPlot(QString());
    setFailure(std::nullopt);

    QNetworkRequest request = Network::keyedRequest(QUrl(AppConfig::openAiUrl()), requestTimeout);
    request.setRawHeader("Authorization", "Bearer " + key.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply *reply = Network::manager()->post(request, requestBody(m_genre));
    reply->setParent(this); // a reply still running dies with the writer
    // An answer cut off by this cap is what Network::wasOverSizeCap later reports, and
    // transportFailure turns it into UnexpectedAnswer.
    Network::capAnswerSize(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleReply(reply); });
}

void PlotWriter::handleReply(QNetworkReply *reply)
{
    // The reply stays valid for the rest of this call; it is deleted later from the event loop.
    reply->deleteLater();
    setLoading(false);
    if (Network::isTransportFailure(*reply)) {
        qCDebug(lcTools).noquote() << "OpenAI error:" << Network::failureDescription(*reply);
        setFailure(transportFailure(*reply));
        return;
    }
    const QByteArray body = reply->readAll();
    const std::optional<QString> answer = parseChatReply(body);
    if (!answer) {
        qCDebug(lcTools, "Failed to parse OpenAI response");
        // Without a status attribute toInt gives 0, so only the body's error message decides
        // between ServiceError and UnexpectedAnswer.
        setFailure(answerFailure(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), body));
        return;
    }
    setGeneratedPlot(answer->trimmed());
}
