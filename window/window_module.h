#pragma once

// velkar-window.so, the half of the program that needs Qt. The program loads
// it only to show the window, so that its command line starts without Qt.

// Runs the window with the program's own arguments (Qt's options among
// them) and returns the exit code; 2 when no display can be reached.
extern "C" __attribute__((visibility("default"))) int velkar_window_main(int argc, char *argv[]);

namespace window {
inline constexpr char kWindowEntry[] = "velkar_window_main";
using WindowEntry = decltype(&velkar_window_main);
} // namespace window
