#pragma once

#include "platform/window.h"

namespace simulation {

// The calculate command. Reads the five input boxes, writes each value back
// normalised, then either warns about the first value out of range (focus
// in its box, whole text selected, result untouched) or sets `lblDebt` to the
// affordable price in whole 万円 with thousands separators.
void DoSimulation(platform::Window &window);

} // namespace simulation
