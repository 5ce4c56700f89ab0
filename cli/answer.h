#pragma once

#include "cli/command_line.h"

#include <cstdio>
#include <optional>

namespace cli {

// Answers a command line that does not ask for the window: the usage, the
// version, a calculation, a table, or what is wrong. Answers go to `out`,
// messages to `err`; nothing reaches `out` on a failure. Returns the exit
// status (0, 1 or 2; 2 too when `out` cannot take the answer), or nothing
// for Mode::Window.
std::optional<int> Answer(const CommandLine &line, std::FILE *out, std::FILE *err);

} // namespace cli
