#pragma once

#include <QStringList>

// quillet save LINK... [--to DIR]
[[nodiscard]] int runSaveCommand(const QStringList &args);
