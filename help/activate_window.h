#pragma once

#include <cstdint>
#include <string_view>

namespace help {

// Asks the window manager to bring forward the top-level window of process
// `pid` of this machine (_NET_WM_PID and WM_CLIENT_MACHINE) whose WM_CLASS
// instance is `instance`: restored if minimised, raised
// and focused, as when the user picks it in a task bar. Works only in a
// QGuiApplication on X11; elsewhere (offscreen, Wayland, no application) it
// does nothing. False when nothing was asked: no such window, not yet
// mapped, or no X11.
bool ActivateWindowOf(std::int64_t pid, std::string_view instance);

} // namespace help
