#include "cli/SaveCommand.h"

#include <cstdio>

int runSaveCommand(const QStringList &)
{
    std::fputs("quillet save: not available in this build\n", stderr);
    return 2;
}
