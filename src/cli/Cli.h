#pragma once

// The headless commands: `quillet save LINK... [--to DIR]` and `quillet library`.
namespace Cli {

[[nodiscard]] bool isCommand(int argc, char *argv[]);
[[nodiscard]] int run(int argc, char *argv[]);

} // namespace Cli
