#pragma once

// The commands that need no window: `quillet save LINK... [--to DIR]`, `quillet library`, `quillet --help`
// (also `-h` and `help`) and `quillet --version`.
namespace Cli {

[[nodiscard]] bool isCommand(int argc, char *argv[]);
[[nodiscard]] int run(int argc, char *argv[]);

} // namespace Cli
