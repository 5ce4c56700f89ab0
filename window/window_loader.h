#pragma once

// The program's launcher: it answers the command line without Qt and loads
// the window only to show it.
namespace launcher {

// Loads velkar-window.so and runs the window in this process with the
// program's arguments. The module is looked for beside the program (the
// build tree), then in VELKAR_MODULEDIR_FROM_BINDIR from the program's
// folder (installed). Returns the window's exit code, or 2 with a message
// on standard error when the module cannot be loaded.
int RunWindow(int argc, char *argv[]);

} // namespace launcher
