#pragma once

#include "platform/form_description.h"

namespace window {

// The main window as data: every control, colour, font and menu entry.
const platform::FormDescription &FrmMainDescription();

} // namespace window
