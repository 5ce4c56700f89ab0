/*
 * Derives a form's tab order as pointers into its own control list, so the result is valid only
 * while that list stays unchanged.
 */
#include "platform/form_description.h"

#include <algorithm>

namespace platform {

std::vector<const ControlDescription *> TabStops(const FormDescription &form)
{
    std::vector<const ControlDescription *> stops;
    for (const ControlDescription &control : form.controls) {
        if (control.kind != ControlKind::Label) {
            stops.push_back(&control);
        }
    }
    // Stable, so controls with equal tabPosition, such as the default 0, keep their order in the
    // form.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto *a, const auto *b) { return a->tabPosition < b->tabPosition; });
    return stops;
}

} // namespace platform
