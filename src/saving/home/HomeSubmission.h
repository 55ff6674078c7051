#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "saving/job/SaveJob.h"

// The home screen's view of the app's save job. Submit hands the typed text to the job; in the downloader
// variant ("con" false) the job then fetches the video. Everything about the download (busy, its progress,
// the file and its name, a failure) is the job's and is read from it, so every home screen shows the same
// download, whichever one started it. Every failure raises "URL is invalid" with its reason; Cancel ends the
// job without an alert.
class HomeSubmission : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(HomeSubmission)
    Q_PROPERTY(bool con READ con NOTIFY conChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(
        bool showInvalidAlert READ showInvalidAlert WRITE setShowInvalidAlert NOTIFY showInvalidAlertChanged)
    Q_PROPERTY(QString failureReason READ failureReason NOTIFY showInvalidAlertChanged)
    Q_PROPERTY(
        bool showNotKeptAlert READ showNotKeptAlert WRITE setShowNotKeptAlert NOTIFY showNotKeptAlertChanged)
    Q_PROPERTY(QUrl fileToShare READ fileToShare NOTIFY fileToShareChanged)
    Q_PROPERTY(QString suggestedName READ suggestedName NOTIFY fileToShareChanged)
    Q_PROPERTY(
        bool showFileExporter READ showFileExporter WRITE setShowFileExporter NOTIFY showFileExporterChanged)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY isLoadingChanged)
    Q_PROPERTY(bool sizeKnown READ sizeKnown NOTIFY progressChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)

public:
    explicit HomeSubmission(QObject *parent = nullptr);

    // "con" as last read; refresh() reads it again (the screen calls it whenever it is shown).
    [[nodiscard]] bool con() const { return m_con; }
    Q_INVOKABLE void refresh();

    // A download runs, its file waits for the export sheet, or the sheet has just closed.
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool showInvalidAlert() const { return m_job->failureUnseen(); }
    // Dismissing the alert tells the job its failure has been seen.
    void setShowInvalidAlert(bool shown);
    [[nodiscard]] QString failureReason() const;
    // A link was not kept because the library cannot be read: told once, the download goes on.
    [[nodiscard]] bool showNotKeptAlert() const { return m_job->linkNotKeptUnseen(); }
    void setShowNotKeptAlert(bool shown);
    [[nodiscard]] QUrl fileToShare() const { return m_job->file(); } // empty: absent
    [[nodiscard]] QString suggestedName() const { return m_job->suggestedName(); }
    [[nodiscard]] bool showFileExporter() const { return m_showFileExporter; }
    void setShowFileExporter(bool shown);
    [[nodiscard]] bool canCancel() const { return m_job->isBusy(); }
    [[nodiscard]] bool sizeKnown() const { return m_job->progress().sizeKnown(); }
    [[nodiscard]] double progress() const { return m_job->progress().fraction(); }
    [[nodiscard]] QString progressText() const { return m_job->progress().text(); }

    // The submit button. Reads "con" afresh.
    Q_INVOKABLE void submitLink(const QString &urlOrSearch);
    // The Cancel button under "Downloading...".
    Q_INVOKABLE void cancel();
    // The export sheet has closed: the downloaded copy goes, and after the return delay the column comes
    // back.
    Q_INVOKABLE void exportSheetClosed();

    // The job the screen follows: the app's.
    [[nodiscard]] SaveJob &job() const { return *m_job; }

signals:
    void conChanged();
    void isLoadingChanged();
    void showInvalidAlertChanged();
    void showNotKeptAlertChanged();
    void fileToShareChanged();
    void showFileExporterChanged();
    void progressChanged();

private:
    void setCon(bool con);

    QPointer<SaveJob> m_job;
    // Keeps the screen in its loading state a moment after the export sheet has closed.
    QTimer m_returnTimer;
    bool m_con = false;
    bool m_showFileExporter = false;
};
