#pragma once

#include <cstdio>
#include <string_view>
#include <vector>

namespace window {

// The calculate command without a window. The figures go, as typed and
// uncut, into the input boxes of an in-memory window made from the window's
// own description, in the order the command reads them (simulation::kInputs,
// also the tab order); DoSimulation runs on that window. The result is written
// to `out` as the window shows it, a warning's text to `err`.
// Returns the exit code: 0 for a result, 1 for a figure out of range.
int RunCalculate(const std::vector<std::string_view> &figures, std::FILE *out, std::FILE *err);

} // namespace window
