#pragma once

// quillet --help (-h, help) and quillet --version: plain text on stdout, no window, no data folder.
[[nodiscard]] int runHelpCommand();
[[nodiscard]] int runVersionCommand();
