/*
 * Prints the fixed usage and help texts and the version on stdout, and usage errors on stderr.
 * Each printing command returns 0 only when its writes and flush succeed, and 1 otherwise, so a
 * closed or full stdout shows in the exit status.
 */
#include "cli/HelpCommand.h"

#include "platform/LogText.h"

#include <QString>

#include <cstdio>

namespace {

// Within 80 columns; the manual page (quillet(1)) says the same at length.
constexpr const char usageText[] = R"(Usage: quillet [URL]
       quillet --screenshot FILE [--screenshot-after MS]
       quillet save LINK... [--to DIR]
       quillet library
       quillet --help | --version
)";

// Printed right after the usage lines, so --help shows both; it starts with a newline that sets it
// off from them.
constexpr const char helpText[] = R"(
Quillet keeps YouTube, Instagram and TikTok links in a local library and saves
their videos.

Commands:
  (none)            start the app; a second start brings the running window to
                    the front instead of opening another
  URL               start the app as if the system had opened it through URL;
                    a running app is handed the URL
  save LINK...      save the video of each link without a window: the link is
                    stored, its video fetched, checked and moved into DIR
  library           print the stored links, newest first: the date (ISO 8601,
                    UTC), a tab, the link
  help              print this help

Options:
  --to DIR                 with save: where the videos go (default: the current
                           folder); a video never replaces a file
  --screenshot FILE        render the window into a PNG file, then quit
  --screenshot-after MS    milliseconds to wait before it (default: 1000)
  -h, --help               print this help and quit
  --version                print the version and quit

Environment:
  QUILLET_DATA_DIR         folder of the link store and the settings
  QUILLET_MARKETPLACE_API_KEY
                           key of the download services (empty by default)
  QUILLET_TIKTOK_SERVICE_URL, QUILLET_YOUTUBE_SERVICE_URL,
  QUILLET_INSTAGRAM_SERVICE_URL
                           addresses of the download services
  TMPDIR                   where downloads wait until they are saved
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
                           the language of the texts
  QT_QPA_PLATFORM          the window system (offscreen: none needed)
  Every setting is listed in quillet(1).

Exit status:
  0    done: every link saved (or stored where no service saves it)
  1    a link was not saved or stored, the library could not be read, or the app
       could not start
  2    wrong usage
  130  save stopped by Ctrl+C (143: by SIGTERM); the partial file is removed
)";

int print(const char *text)
{
    // fputs returns a negative value (EOF) on failure and fflush returns 0 on success; with stdout
    // sent to a full device the flush fails and the result is 1.
    return std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int runHelpCommand()
{
    // The help text is printed only when the usage lines were written.
    return print(usageText) == 0 ? print(helpText) : 1;
}

void printUsageError(const QString &error)
{
    // The quoted error and a newline come first, then the usage lines, which end in their own
    // newline.
    std::fprintf(stderr, "%s\n%s", qPrintable(quotedForLog(error)), usageText);
}

int runVersionCommand()
{
    // The version macro is joined to the surrounding literals at compile time, so one string is
    // printed with a single write and flush.
    return print("quillet " QUILLET_VERSION "\n");
}
