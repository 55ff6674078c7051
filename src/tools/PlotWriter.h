#pragma once

#include "tools/PlotFailure.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QNetworkReply;

// Asks the chat-completion service for a short film plot in the genre the user typed. One request at a time;
// failures leave the plot empty, write one line to the debug log (never the key) and give the reason to show.
class PlotWriter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(PlotWriter)
    Q_PROPERTY(QString genre READ genre WRITE setGenre NOTIFY genreChanged)
    Q_PROPERTY(QString generatedPlot READ generatedPlot NOTIFY generatedPlotChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool canGenerate READ canGenerate NOTIFY canGenerateChanged)
    Q_PROPERTY(QString failureReason READ failureReason NOTIFY failureReasonChanged)

public:
    explicit PlotWriter(QObject *parent = nullptr);

    [[nodiscard]] QString genre() const { return m_genre; }
    void setGenre(const QString &genre);
    [[nodiscard]] QString generatedPlot() const { return m_generatedPlot; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    // A genre was typed (spaces count) and no request is under way.
    [[nodiscard]] bool canGenerate() const { return !m_genre.isEmpty() && !m_isLoading; }
    // Why the last request gave no plot, as the user reads it; empty from the next request on.
    [[nodiscard]] QString failureReason() const { return m_failure ? m_failure->reasonText() : QString(); }

    // Clears the last plot and failure and sends the request for the current genre, as typed. Without a key
    // nothing is sent: the service could only refuse it.
    Q_INVOKABLE void generate();

    // The JSON body of the request for a genre.
    [[nodiscard]] static QByteArray requestBody(const QString &genre);

signals:
    void genreChanged();
    void generatedPlotChanged();
    void isLoadingChanged();
    void canGenerateChanged();
    void failureReasonChanged();

private:
    void setLoading(bool loading);
    void setGeneratedPlot(const QString &plot);
    void setFailure(std::optional<PlotFailure> failure);
    void handleReply(QNetworkReply *reply);

    QString m_genre;
    QString m_generatedPlot;
    bool m_isLoading = false;
    std::optional<PlotFailure> m_failure;
};
