/*
 * Decides from the raw argv whether a start is a windowless command, and runs it. Help and version
 * answer before any Qt application object exists. Save and library get a QCoreApplication named
 * "quillet" and the arguments after the command word.
 */
#include "cli/Cli.h"

#include "cli/HelpCommand.h"
#include "cli/LibraryCommand.h"
#include "cli/SaveCommand.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstring>

namespace {

bool is(const char *arg, const char *name)
{
    return std::strcmp(arg, name) == 0;
}

// --help anywhere, or help as the command: a question about the commands, answered without a window.
bool asksForHelp(int argc, char *argv[])
{
    // "help" counts only as the command word; in "quillet save help" it is a link.
    if (argc >= 2 && is(argv[1], "help"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (is(argv[i], "--help") || is(argv[i], "-h"))
            return true;
    }
    return false;
}

} // namespace

namespace Cli {

bool isCommand(int argc, char *argv[])
{
    return asksForHelp(argc, argv) ||
           (argc >= 2 && (is(argv[1], "save") || is(argv[1], "library") || is(argv[1], "--version")));
}

int run(int argc, char *argv[])
{
    // Relies on isCommand having returned true, so argv[1] exists.
    if (asksForHelp(argc, argv))
        return runHelpCommand();
    if (is(argv[1], "--version"))
        return runVersionCommand();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillet"));
    // Drops the program and the command word: "quillet save a b" gives ["a", "b"].
    const QStringList args = QCoreApplication::arguments().mid(2);
    if (is(argv[1], "save"))
        return runSaveCommand(args);
    // Given that precondition, the only command left here is library.
    return runLibraryCommand(args);
}

} // namespace Cli
