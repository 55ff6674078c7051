#include "cli/SaveCommand.h"

#include "saving/Coordinator.h"
#include "saving/HomeSubmission.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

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

bool stderrIsTerminal()
{
#ifdef Q_OS_UNIX
    return ::isatty(STDERR_FILENO) == 1;
#else
    return false;
#endif
}

// A progress line that rewrites itself, at most once per tenth of a megabyte.
void showProgress(qint64 received, qint64 total)
{
    static qint64 lastShown = -1;
    const qint64 step = received / (1024 * 102);
    if (step == lastShown)
        return;
    lastShown = step;
    if (total > 0)
        std::fprintf(stderr, "\r%.1f of %.1f MB (%d%%)", received / 1048576.0, total / 1048576.0,
                     int(received * 100 / total));
    else
        std::fprintf(stderr, "\r%.1f MB", received / 1048576.0);
    std::fflush(stderr);
}

// Runs the home screen's submit flow (downloader variant) for one link; the export dialog is replaced by a
// copy into `folder`. Returns false when the flow ended in "URL is invalid" or the copy failed.
bool saveOne(HomeSubmission &home, const QString &link, const QString &folder, bool showsProgress)
{
    bool failed = false;
    QEventLoop loop;
    QObject context;
    QObject::connect(&home, &HomeSubmission::showInvalidAlertChanged, &context, [&] {
        if (home.showInvalidAlert()) {
            failed = true;
            home.setShowInvalidAlert(false);
        }
    });
    QObject::connect(&home, &HomeSubmission::fileToShareChanged, &context, [&] {
        const QUrl file = home.fileToShare();
        if (file.isEmpty())
            return;
        if (showsProgress)
            std::fputs("\r\033[K", stderr);
        const QString target = QDir(folder).filePath(QFileInfo(file.toLocalFile()).fileName());
        // A headless save keeps no second copy of the video in the downloads folder: it moves the file.
        Coordinator coordinator;
        if (coordinator.saveFile(file, QUrl::fromLocalFile(target), Coordinator::Transfer::Move)) {
            std::printf("%s\n", qPrintable(QDir::toNativeSeparators(target)));
            std::fflush(stdout);
        } else {
            failed = true;
            QFile::remove(file.toLocalFile());
        }
        home.setShowFileExporter(false);
        home.exportSheetClosed();
    });
    QObject::connect(&home, &HomeSubmission::isLoadingChanged, &context, [&] {
        if (!home.isLoading())
            loop.quit();
    });
    if (showsProgress) {
        QObject::connect(&home, &HomeSubmission::progressChanged, &context,
                         [&] { showProgress(home.bytesReceived(), home.bytesTotal()); });
    }
    home.submitLink(link);
    if (home.isLoading())
        loop.exec();
    return !failed;
}

} // namespace

int runSaveCommand(const QStringList &args)
{
    const SaveOptions options = parseOptions(args);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "quillet save: %s\nUsage: quillet save LINK... [--to DIR]\n",
                     qPrintable(options.error));
        return 2;
    }
    HomeSubmission home;
    home.setConSource([] { return false; });           // the headless command is always the downloader
    home.setReturnDelay(std::chrono::milliseconds(0)); // no sheet to wait for
    const bool showsProgress = stderrIsTerminal();
    bool allSaved = true;
    for (const QString &link : options.links) {
        if (!saveOne(home, link, options.folder, showsProgress)) {
            std::fputs("URL is invalid\n", stderr);
            allSaved = false;
        }
    }
    return allSaved ? 0 : 1;
}
