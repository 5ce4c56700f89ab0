#pragma once

#include "cli/command_line.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace cli {

// --table: the calculate command's answer for every rate (down) and period
// (across), on `out` as an aligned text table or, with --format, as CSV or
// TSV. The rate and the period are each a figure or a range FROM..TO/STEP.
// Nothing is written to `out` unless every cell is in range.
// Returns the exit code: 0 for a table, 1 for a figure out of range (the
// window's warning on `err`), 2 for a malformed range or too large a table
// (a message on `err`).
int RunTable(const std::vector<std::string_view> &figures, const Options &options, std::FILE *out, std::FILE *err);

} // namespace cli
