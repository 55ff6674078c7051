#pragma once

#include "saving/DownloadServices.h"
#include "saving/VideoFetcher.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The home screen's state and its submit flow: a valid link is stored; in the downloader variant ("con"
// false) a TikTok, YouTube or Instagram link is sent to its download service, the file is fetched (with
// progress) and offered for export; every failure raises "URL is invalid" and ends the loading state.
class HomeSubmission : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(HomeSubmission)
    Q_PROPERTY(bool con READ con NOTIFY conChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(
        bool showInvalidAlert READ showInvalidAlert WRITE setShowInvalidAlert NOTIFY showInvalidAlertChanged)
    Q_PROPERTY(QUrl fileToShare READ fileToShare NOTIFY fileToShareChanged)
    Q_PROPERTY(
        bool showFileExporter READ showFileExporter WRITE setShowFileExporter NOTIFY showFileExporterChanged)
    Q_PROPERTY(qint64 bytesReceived READ bytesReceived NOTIFY progressChanged)
    Q_PROPERTY(qint64 bytesTotal READ bytesTotal NOTIFY progressChanged)

public:
    explicit HomeSubmission(QObject *parent = nullptr);

    // "con" as last read; refresh() reads it again (the screen calls it whenever it is shown).
    [[nodiscard]] bool con() const { return m_con; }
    Q_INVOKABLE void refresh();

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool showInvalidAlert() const { return m_showInvalidAlert; }
    void setShowInvalidAlert(bool shown);
    [[nodiscard]] QUrl fileToShare() const { return m_fileToShare; } // empty: absent
    [[nodiscard]] bool showFileExporter() const { return m_showFileExporter; }
    void setShowFileExporter(bool shown);
    [[nodiscard]] qint64 bytesReceived() const { return m_bytesReceived; }
    [[nodiscard]] qint64 bytesTotal() const { return m_bytesTotal; } // -1 while unknown

    // The submit button. Reads "con" afresh.
    Q_INVOKABLE void submitLink(const QString &urlOrSearch);
    // The export sheet has closed: after the return delay the column comes back.
    Q_INVOKABLE void exportSheetClosed();

    // Where "con" comes from (default: the user-defaults store). The headless command pins the downloader.
    void setConSource(std::function<bool()> source) { m_conSource = std::move(source); }
    // The pause between the export sheet closing and the column coming back (0.5 s; 0 without a sheet).
    void setReturnDelay(std::chrono::milliseconds delay) { m_returnTimer.setInterval(delay); }
    [[nodiscard]] VideoFetcher &fetcher() { return m_fetcher; }

signals:
    void conChanged();
    void isLoadingChanged();
    void showInvalidAlertChanged();
    void fileToShareChanged();
    void showFileExporterChanged();
    void progressChanged();

private:
    void setCon(bool con);
    void setIsLoading(bool loading);
    void setFileToShare(const QUrl &file);
    void setProgress(qint64 received, qint64 total);
    void fail();
    void startRequest(const QString &link);

    std::function<bool()> m_conSource;
    QNetworkAccessManager m_network;
    DownloadServices m_services;
    VideoFetcher m_fetcher;
    QTimer m_returnTimer;
    bool m_con = false;
    bool m_isLoading = false;
    bool m_showInvalidAlert = false;
    QUrl m_fileToShare;
    bool m_showFileExporter = false;
    qint64 m_bytesReceived = 0;
    qint64 m_bytesTotal = -1;
};
