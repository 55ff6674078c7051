#include "cli/Cli.h"

#include "cli/LibraryCommand.h"
#include "cli/SaveCommand.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstring>

namespace Cli {

bool isCommand(int argc, char *argv[])
{
    return argc >= 2 && (std::strcmp(argv[1], "save") == 0 || std::strcmp(argv[1], "library") == 0);
}

int run(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillet"));
    const QStringList args = QCoreApplication::arguments().mid(2);
    if (std::strcmp(argv[1], "save") == 0)
        return runSaveCommand(args);
    return runLibraryCommand(args);
}

} // namespace Cli
