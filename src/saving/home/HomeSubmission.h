#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "saving/job/SaveJob.h"

// The home screen's flags over the app's save job: a valid link is stored; in the downloader variant ("con"
// false) it starts the job, and the screen follows the job's state, whichever home screen started it. Every
// failure raises "URL is invalid" with its reason; Cancel ends the job without an alert.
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
    Q_PROPERTY(QUrl fileToShare READ fileToShare NOTIFY fileToShareChanged)
    Q_PROPERTY(QString suggestedName READ suggestedName NOTIFY fileToShareChanged)
    Q_PROPERTY(
        bool showFileExporter READ showFileExporter WRITE setShowFileExporter NOTIFY showFileExporterChanged)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY jobStateChanged)
    Q_PROPERTY(bool sizeKnown READ sizeKnown NOTIFY progressChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged)

public:
    explicit HomeSubmission(QObject *parent = nullptr);

    // "con" as last read; refresh() reads it again (the screen calls it whenever it is shown).
    [[nodiscard]] bool con() const { return m_con; }
    Q_INVOKABLE void refresh();

    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] bool showInvalidAlert() const { return m_showInvalidAlert; }
    void setShowInvalidAlert(bool shown);
    [[nodiscard]] QString failureReason() const { return m_failureReason; }
    [[nodiscard]] QUrl fileToShare() const { return m_fileToShare; } // empty: absent
    [[nodiscard]] QString suggestedName() const { return m_suggestedName; }
    [[nodiscard]] bool showFileExporter() const { return m_showFileExporter; }
    void setShowFileExporter(bool shown);
    [[nodiscard]] bool canCancel() const;
    [[nodiscard]] bool sizeKnown() const;
    [[nodiscard]] double progress() const;
    [[nodiscard]] QString progressText() const;

    // The submit button. Reads "con" afresh.
    Q_INVOKABLE void submitLink(const QString &urlOrSearch);
    // The Cancel button under "Downloading...".
    Q_INVOKABLE void cancel();
    // The export sheet has closed: the downloaded copy goes, and after the return delay the column comes
    // back.
    Q_INVOKABLE void exportSheetClosed();

    // The job the screen follows (default: the app's).
    [[nodiscard]] SaveJob &job() const { return *m_job; }
    // Where "con" comes from (default: the user-defaults store).
    void setConSource(std::function<bool()> source) { m_conSource = std::move(source); }

signals:
    void conChanged();
    void isLoadingChanged();
    void jobStateChanged();
    void showInvalidAlertChanged();
    void fileToShareChanged();
    void showFileExporterChanged();
    void progressChanged();

private:
    void followJob();
    void updateLoading();
    void setCon(bool con);
    void setFileToShare(const QUrl &file, const QString &name);
    void showFailure(const QString &reason);

    QPointer<SaveJob> m_job;
    std::function<bool()> m_conSource;
    QTimer m_returnTimer;
    bool m_con = false;
    bool m_isLoading = false;
    bool m_showInvalidAlert = false;
    QString m_failureReason;
    QUrl m_fileToShare;
    QString m_suggestedName;
    bool m_showFileExporter = false;
};
