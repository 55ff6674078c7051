#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QNetworkReply;

// Asks the chat-completion service for a short film plot in the genre the user typed. One request at a time;
// failures leave the plot empty and write one line to the debug log, never the key.
class PlotWriter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(PlotWriter)
    Q_PROPERTY(QString genre READ genre WRITE setGenre NOTIFY genreChanged)
    Q_PROPERTY(QString generatedPlot READ generatedPlot NOTIFY generatedPlotChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool canGenerate READ canGenerate NOTIFY canGenerateChanged)

public:
    explicit PlotWriter(QObject *parent = nullptr);

    [[nodiscard]] QString genre() const { return m_genre; }
    void setGenre(const QString &genre);
    [[nodiscard]] QString generatedPlot() const { return m_generatedPlot; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    // A genre was typed (spaces count) and no request is under way.
    [[nodiscard]] bool canGenerate() const { return !m_genre.isEmpty() && !m_isLoading; }

    // Clears the last plot and sends the request for the current genre, as typed.
    Q_INVOKABLE void generate();

    // The JSON body of the request for a genre.
    [[nodiscard]] static QByteArray requestBody(const QString &genre);

signals:
    void genreChanged();
    void generatedPlotChanged();
    void isLoadingChanged();
    void canGenerateChanged();

private:
    void setLoading(bool loading);
    void setGeneratedPlot(const QString &plot);
    void handleReply(QNetworkReply *reply);

    QString m_genre;
    QString m_generatedPlot;
    bool m_isLoading = false;
};
