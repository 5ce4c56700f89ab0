#pragma once

#include "cli/command_line.h"
#include "simulation/calculation.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// --calculate: the price as the window shows it on `out`; with --costs the
// price once the costs are paid and, on a second line, the costs; with
// --details the loan, the total repaid and the interest; with --income the
// repayment-to-income lines; with --bonus half-yearly, the lenders' price
// in place of the window's, and a last line comparing the two. A figure out of range writes the
// window's warning to `err`; a range among the figures (that is --table's)
// is refused with a message on `err`.
// Returns the exit code: 0 for a result, 1 for a figure out of range, 2 for
// a range.
int RunCalculate(const std::vector<std::string_view> &figures, const Options &options, std::FILE *out, std::FILE *err);

// The figure texts as the boxes would hold them (UTF-8 decoded).
simulation::Figures ReadTypedFigures(const std::vector<std::string_view> &figures);

// The window's warning for kInputs[input], as a line.
std::string WarningLine(std::size_t input);

// How --bonus asks the loan to count the bonus repayments.
simulation::BonusModel BonusModelOf(const Options &options);

} // namespace cli
