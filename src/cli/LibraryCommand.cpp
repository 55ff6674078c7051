#include "cli/LibraryCommand.h"

#include <cstdio>

int runLibraryCommand(const QStringList &)
{
    std::fputs("quillet library: not available in this build\n", stderr);
    return 2;
}
