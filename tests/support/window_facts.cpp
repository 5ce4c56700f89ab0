/*
 * Gathers control names and descriptions from the input table and the form description, so the
 * tests follow changes made there.
 */
#include "tests/support/window_facts.h"

#include "platform/window.h"
#include "simulation/inputs.h"
#include "window/frm_main_description.h"

#include <algorithm>

namespace support {

std::vector<std::string> InputBoxes()
{
    std::vector<std::string> boxes;
    boxes.reserve(simulation::kInputs.size());
    for (const simulation::Input &input : simulation::kInputs) {
        boxes.emplace_back(input.box);
    }
    return boxes;
}

std::vector<std::string> TabStops()
{
    std::vector<std::string> names;
    for (const auto *stop : platform::TabStops(window::FrmMainDescription())) {
        names.push_back(stop->name);
    }
    return names;
}

// The reference points into the form description's own list, so it is valid only while that list
// is.
const platform::ControlDescription &Control(std::string_view name)
{
    const auto &controls = window::FrmMainDescription().controls;
    const auto found = std::find_if(controls.begin(), controls.end(), [name](const auto &c) { return c.name == name; });
    if (found == controls.end()) {
        // This call must not return: found is still end() here, and dereferencing it below would
        // be undefined.
        platform::NoSuchControl("control", name);
    }
    return *found;
}

} // namespace support
