#pragma once

// The entry point of velkar-window.so, the half of the program that needs
// Qt. The program loads it only to show the window, so that its command line
// starts without Qt; it tells the window what it read of its arguments, so
// that the window need not read them again.

extern "C" {

// What the program's command line chose for the window.
struct velkar_window_start {
    bool displayChosen;  // -platform or -display: no display needed from the environment
    bool platformChosen; // -platform: the user chose Qt's platform
};

// Runs the window with the program's own arguments (Qt's options among
// them) and returns the exit code; 2 when no display can be reached.
__attribute__((visibility("default"))) int velkar_window_main(int argc, char *argv[], const velkar_window_start *start);
}

namespace window {
inline constexpr char kWindowEntry[] = "velkar_window_main";
using WindowEntry = decltype(&velkar_window_main);
} // namespace window
