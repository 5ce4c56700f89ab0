#pragma once

#include "platform/window.h"

#include <optional>

namespace simulation {

// The calculate command. Reads the five input boxes, writes each value back
// normalised, then either warns about the first value out of range (focus
// in its box, whole text selected, result untouched) or sets `lblDebt` to the
// affordable price in whole 万円 with thousands separators.
// Returns that price before its fraction is dropped, in 万円, so that a caller
// can compute further from it (a share for costs) without truncating twice;
// nothing when a figure was out of range.
std::optional<double> DoSimulation(platform::Window &window);

} // namespace simulation
