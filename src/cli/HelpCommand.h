#pragma once

class QString;

// quillet --help (-h, help) and quillet --version: plain text on stdout, no window, no data folder.
[[nodiscard]] int runHelpCommand();
[[nodiscard]] int runVersionCommand();
// A wrong start of the app: what was wrong, then the usage lines, on stderr. The error is quoted as a log
// line is: the argument it repeats cannot drive the terminal.
void printUsageError(const QString &error);
