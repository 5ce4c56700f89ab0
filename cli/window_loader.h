#pragma once

// The program answers its command line without Qt and loads the window only
// to show it.

#include "window/window_module.h"

namespace cli {

// Loads velkar-window.so and runs the window in this process with the
// program's arguments and what its command line chose. The module is looked
// for beside the program (the build tree), then in
// VELKAR_MODULEDIR_FROM_BINDIR from the program's folder (installed), and
// loaded only from where no one but root and the user can change it
// (platform::LoadModuleEntry). Returns the window's exit code, or 2 with a
// message on standard error when the module cannot be loaded or is refused.
int RunWindow(int argc, char *argv[], const velkar_window_start &start);

} // namespace cli
