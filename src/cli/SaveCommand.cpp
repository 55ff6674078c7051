#include "cli/SaveCommand.h"

#include "platform/LogText.h"
#include "saving/job/ExportLog.h"
#include "saving/job/ExportTask.h"
#include "saving/job/FileExport.h"
#include "saving/job/SaveJob.h"
#include "saving/store/LinkStore.h"

#include <QDir>
#include <QEventLoop>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

namespace {

struct SaveOptions
{
    QStringList links;
    QString folder;
    QString error;
};

SaveOptions parseOptions(const QStringList &args)
{
    SaveOptions options;
    options.folder = QDir::currentPath();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("--to")) {
            if (++i >= args.size())
                options.error = QStringLiteral("--to needs a folder");
            else
                options.folder = QDir(args.at(i)).absolutePath();
        } else if (arg.startsWith(QLatin1String("--"))) {
            options.error = QStringLiteral("unknown option ") + arg;
        } else {
            options.links.append(arg);
        }
    }
    if (options.error.isEmpty() && options.links.isEmpty())
        options.error = QStringLiteral("no link given");
    return options;
}

// SIGINT and SIGTERM become a read on this socket, so the event loop can stop the job and clean up.
int signalSocket[2] = {-1, -1};

void onSignal(int number)
{
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(signalSocket[0], &byte, 1);
}

// One progress line on a terminal, rewritten in place.
class ProgressLine
{
public:
    explicit ProgressLine(bool shown) : m_shown(shown) {}
    void show(const SaveProgress &progress)
    {
        const QString text = progress.text();
        if (!m_shown || (m_drawn && text == m_text))
            return;
        m_text = text;
        std::fprintf(stderr, "\r\033[K%s", qPrintable(text));
        std::fflush(stderr);
        m_drawn = true;
    }
    void clear()
    {
        if (m_drawn)
            std::fputs("\r\033[K", stderr);
        m_drawn = false;
    }

private:
    bool m_shown;
    bool m_drawn = false;
    QString m_text;
};

// A log line never lands in the middle of the progress line: the line is cleared first, and drawn again with
// the next progress.
ProgressLine *shownProgress = nullptr;
QtMessageHandler nextHandler = nullptr;

void logBesideProgress(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (shownProgress)
        shownProgress->clear();
    nextHandler(type, context, message);
}

class SaveRun
{
public:
    SaveRun(QString folder, bool showsProgress) : m_folder(std::move(folder)), m_progress(showsProgress)
    {
        QObject::connect(&m_job, &SaveJob::progressChanged, &m_job,
                         [this] { m_progress.show(m_job.progress()); });
        shownProgress = &m_progress;
        nextHandler = qInstallMessageHandler(logBesideProgress);
    }
    ~SaveRun()
    {
        qInstallMessageHandler(nextHandler);
        shownProgress = nullptr;
    }
    Q_DISABLE_COPY_MOVE(SaveRun)

    // Saves one link; false (with the reason on stderr) when it ended in "URL is invalid".
    bool save(const QString &entered)
    {
        const SaveJob::Submission submission = m_job.submit(entered);
        m_storedLinks = m_storedLinks || submission.stored;
        if (m_job.failure() && !submission.started)
            return failed(*m_job.failure());
        if (!submission.stored) // blank: nothing to save is a failure here
            return failed(SaveFailure{SaveReason::NotAVideoLink, {}});
        if (!submission.started)
            return true; // stored; a link of no platform is sent nowhere
        if (m_job.isBusy())
            waitForTheJob();
        m_progress.clear();
        if (m_job.failure())
            return failed(*m_job.failure());
        if (m_job.state() != SaveJob::State::Finished)
            return false; // cancelled by a signal
        return moveIntoFolder();
    }

    void cancel()
    {
        m_job.cancel();
        m_export.cancel();
    }

    // Every link of this run is in the store file, not only held in memory. A link the store could not
    // write (a lock held too long, a full disk) is tried once more here, and is a failure if it stays out:
    // then it is forgotten, so that the end of the process does not store what was reported as not stored.
    bool linksOnDisk()
    {
        if (!m_storedLinks)
            return true;
        LinkStore &store = LinkStore::shared();
        if (store.writePendingChanges())
            return true;
        const qlonglong count = store.unwrittenLinkCount();
        const QString what = count == 1 ? QStringLiteral("A link") : QStringLiteral("%1 links").arg(count);
        std::fprintf(stderr, "%s could not be stored: %s\n", qPrintable(what),
                     qPrintable(quotedForLog(store.lastWriteError())));
        store.discardPendingChanges();
        return false;
    }

private:
    void waitForTheJob()
    {
        QEventLoop loop;
        QObject::connect(&m_job, &SaveJob::stateChanged, &loop, [&] {
            if (!m_job.isBusy())
                loop.quit();
        });
        loop.exec();
    }

    // The headless save keeps no second copy of the video in the downloads folder: it moves the file, on a
    // thread of its own, so that a signal still stops a long copy (which then leaves nothing behind).
    bool moveIntoFolder()
    {
        if (!m_leftoversRemoved)
            FileExport::removeLeftovers(m_folder);
        m_leftoversRemoved = true;
        QEventLoop loop;
        QObject context;
        QObject::connect(&m_export, &ExportTask::finished, &context, [&](const QString &path) {
            ExportLog::saved(path);
            loop.quit();
        });
        QObject::connect(&m_export, &ExportTask::failed, &context, [&](const SaveFailure &failure) {
            ExportLog::failed(failure);
            loop.quit();
        });
        QObject::connect(&m_export, &ExportTask::cancelled, &context, [&] {
            ExportLog::cancelled();
            loop.quit();
        });
        if (m_export.start(m_job.file().toLocalFile(), m_folder, m_job.suggestedName()))
            loop.exec();
        m_job.exportEnded();
        if (m_export.failure())
            return failed(*m_export.failure());
        if (m_export.savedPath().isEmpty())
            return false; // cancelled by a signal
        std::printf("%s\n", qPrintable(QDir::toNativeSeparators(m_export.savedPath())));
        std::fflush(stdout);
        return true;
    }

    static bool failed(const SaveFailure &failure)
    {
        std::fprintf(stderr, "%s\n", qPrintable(failure.reasonText()));
        return false;
    }

    QString m_folder;
    SaveJob m_job;
    ExportTask m_export;
    ProgressLine m_progress;
    bool m_storedLinks = false;
    bool m_leftoversRemoved = false;
};

} // namespace

int runSaveCommand(const QStringList &args)
{
    const SaveOptions options = parseOptions(args);
    if (!options.error.isEmpty()) {
        // The error may repeat an argument: quoted, it cannot drive the terminal.
        std::fprintf(stderr, "quillet save: %s\nUsage: quillet save LINK... [--to DIR]\n",
                     qPrintable(quotedForLog(options.error)));
        return 2;
    }
    if (!LinkStore::shared().openError().isEmpty())
        return 1; // the store has said why on stderr
    SaveRun run(options.folder, ::isatty(STDERR_FILENO) == 1);
    VideoFetcher::removeStaleDownloads(VideoFetcher::defaultDownloadsFolder());

    int signalled = 0;
    std::unique_ptr<QSocketNotifier> notifier;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSocket) == 0) {
        notifier = std::make_unique<QSocketNotifier>(signalSocket[1], QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [&] {
            char byte = 0;
            if (::read(signalSocket[1], &byte, 1) == 1 && signalled == 0)
                signalled = byte;
            run.cancel();
        });
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
    }

    bool allSaved = true;
    for (const QString &link : options.links) {
        if (signalled)
            break;
        if (!run.save(link) && !signalled) {
            std::fputs("URL is invalid\n", stderr);
            allSaved = false;
        }
    }
    const bool allStored = run.linksOnDisk();
    if (signalled)
        return 128 + signalled; // the job has removed its partial file
    return allSaved && allStored ? 0 : 1;
}
