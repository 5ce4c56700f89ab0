#pragma once

#include "platform/window.h"

namespace window {

// The clear command: empties the five input boxes (own funds, rate, period,
// monthly, bonus, in that order), shows "0" as the result and puts the focus
// in the own-funds box. The creation values are not put back.
void DoClear(platform::Window &window);

} // namespace window
