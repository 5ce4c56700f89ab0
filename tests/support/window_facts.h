#pragma once

#include "platform/form_description.h"

#include <string>
#include <string_view>
#include <vector>

// The main window's facts as its own description and the calculate command
// give them, so that tests name no control and no limit a second time.
namespace support {

// The five input boxes in the order the calculate command reads them (also
// their tab order).
std::vector<std::string> InputBoxes();

// Every control that takes the focus, in tab order.
std::vector<std::string> TabStops();

// The description of the control of that name; the test fails hard on a name
// the window does not have.
const platform::ControlDescription &Control(std::string_view name);

} // namespace support
