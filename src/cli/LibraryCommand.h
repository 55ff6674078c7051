#pragma once

#include <QStringList>

// quillet library
[[nodiscard]] int runLibraryCommand(const QStringList &args);
