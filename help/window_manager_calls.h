#pragma once

#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <optional>
#include <string>

namespace help {

// The calls of libxcb-ewmh and libxcb-icccm that bringing a window forward
// needs. The program does not link these libraries: Qt does not load them
// (libxcb-icccm only on X11), and start-up needs neither, so they are loaded
// the first time a window is brought forward. The headers' inline helpers
// that call into the libraries are not used; these are.
struct WindowManagerCalls {
    decltype(&::xcb_ewmh_init_atoms) xcb_ewmh_init_atoms = nullptr;
    decltype(&::xcb_ewmh_init_atoms_replies) xcb_ewmh_init_atoms_replies = nullptr;
    decltype(&::xcb_ewmh_get_supported) xcb_ewmh_get_supported = nullptr;
    decltype(&::xcb_ewmh_get_atoms_reply) xcb_ewmh_get_atoms_reply = nullptr;
    decltype(&::xcb_ewmh_get_atoms_reply_wipe) xcb_ewmh_get_atoms_reply_wipe = nullptr;
    decltype(&::xcb_ewmh_get_client_list) xcb_ewmh_get_client_list = nullptr;
    decltype(&::xcb_ewmh_get_windows_reply) xcb_ewmh_get_windows_reply = nullptr;
    decltype(&::xcb_ewmh_get_windows_reply_wipe) xcb_ewmh_get_windows_reply_wipe = nullptr;
    decltype(&::xcb_ewmh_get_wm_pid) xcb_ewmh_get_wm_pid = nullptr;
    decltype(&::xcb_ewmh_get_cardinal_reply) xcb_ewmh_get_cardinal_reply = nullptr;
    decltype(&::xcb_ewmh_request_change_active_window) xcb_ewmh_request_change_active_window = nullptr;

    decltype(&::xcb_icccm_get_wm_class) xcb_icccm_get_wm_class = nullptr;
    decltype(&::xcb_icccm_get_wm_class_reply) xcb_icccm_get_wm_class_reply = nullptr;
    decltype(&::xcb_icccm_get_wm_class_reply_wipe) xcb_icccm_get_wm_class_reply_wipe = nullptr;
    decltype(&::xcb_icccm_get_wm_client_machine) xcb_icccm_get_wm_client_machine = nullptr;
    decltype(&::xcb_icccm_get_wm_client_machine_reply) xcb_icccm_get_wm_client_machine_reply = nullptr;
    decltype(&::xcb_icccm_get_text_property_reply_wipe) xcb_icccm_get_text_property_reply_wipe = nullptr;
    decltype(&::xcb_icccm_get_wm_transient_for) xcb_icccm_get_wm_transient_for = nullptr;
    decltype(&::xcb_icccm_get_wm_transient_for_reply) xcb_icccm_get_wm_transient_for_reply = nullptr;
};

// The libraries by the names their Debian packages install them under.
inline constexpr char kEwmhLibrary[] = "libxcb-ewmh.so.2";
inline constexpr char kIcccmLibrary[] = "libxcb-icccm.so.4";

// Loads the calls from the two libraries, each a file or a soname; none, with
// the loader's reason in `reason`, when a library or a call is missing.
std::optional<WindowManagerCalls> LoadWindowManagerCalls(const char *ewmhLibrary, const char *icccmLibrary,
                                                         std::string &reason);

// The calls from kEwmhLibrary and kIcccmLibrary, loaded on the first call
// only. Null when they cannot be had: the first call then says so on standard
// error, naming the packages to install.
const WindowManagerCalls *WindowManager();

} // namespace help
