/*
 * Resolves functions of two X11 helper libraries at run time into one table of typed pointers.
 * LoadWindowManagerCalls opens both libraries and fills the table through Take, giving a complete
 * table or none. WindowManager does this once with the default names and keeps the outcome,
 * failure included, for later callers.
 */
#include "help/window_manager_calls.h"

#include "platform/module.h"
#include "resources/product.h"

#include <cstdio>

namespace help {
namespace {

// Call is deduced from the member passed in, so the cast gives the pointer the signature that the
// library's header declares.
template <typename Call> bool Take(void *library, const char *name, Call &call, std::string &reason)
{
    call = reinterpret_cast<Call>(platform::LibrarySymbol(library, name, &reason));
    return call != nullptr;
}

} // namespace

std::optional<WindowManagerCalls> LoadWindowManagerCalls(const char *ewmhLibrary, const char *icccmLibrary,
                                                         std::string &reason)
{
    void *ewmh = platform::OpenLibrary(ewmhLibrary, &reason);
    if (ewmh == nullptr) {
        return std::nullopt;
    }
    void *icccm = platform::OpenLibrary(icccmLibrary, &reason);
    if (icccm == nullptr) {
        return std::nullopt;
    }
    WindowManagerCalls calls;
    // Each call by the name of its member, which is the library's own.
#define VELKAR_TAKE(library, call) Take(library, #call, calls.call, reason)
    // The chain stops at the first call that is missing, so no later lookup can overwrite its
    // `reason`. VELKAR_TAKE(ewmh, xcb_ewmh_get_wm_pid), for one, becomes Take(ewmh,
    // "xcb_ewmh_get_wm_pid", calls.xcb_ewmh_get_wm_pid, reason).
    const bool all =
        VELKAR_TAKE(ewmh, xcb_ewmh_init_atoms) && VELKAR_TAKE(ewmh, xcb_ewmh_init_atoms_replies) &&
        VELKAR_TAKE(ewmh, xcb_ewmh_get_supported) && VELKAR_TAKE(ewmh, xcb_ewmh_get_atoms_reply) &&
        VELKAR_TAKE(ewmh, xcb_ewmh_get_atoms_reply_wipe) && VELKAR_TAKE(ewmh, xcb_ewmh_get_client_list) &&
        VELKAR_TAKE(ewmh, xcb_ewmh_get_windows_reply) && VELKAR_TAKE(ewmh, xcb_ewmh_get_windows_reply_wipe) &&
        VELKAR_TAKE(ewmh, xcb_ewmh_get_wm_pid) && VELKAR_TAKE(ewmh, xcb_ewmh_get_cardinal_reply) &&
        VELKAR_TAKE(ewmh, xcb_ewmh_request_change_active_window) && VELKAR_TAKE(icccm, xcb_icccm_get_wm_class) &&
        VELKAR_TAKE(icccm, xcb_icccm_get_wm_class_reply) && VELKAR_TAKE(icccm, xcb_icccm_get_wm_class_reply_wipe) &&
        VELKAR_TAKE(icccm, xcb_icccm_get_wm_client_machine) &&
        VELKAR_TAKE(icccm, xcb_icccm_get_wm_client_machine_reply) &&
        VELKAR_TAKE(icccm, xcb_icccm_get_text_property_reply_wipe) &&
        VELKAR_TAKE(icccm, xcb_icccm_get_wm_transient_for) && VELKAR_TAKE(icccm, xcb_icccm_get_wm_transient_for_reply);
#undef VELKAR_TAKE
    if (!all) {
        return std::nullopt;
    }
    return calls;
}

const WindowManagerCalls *WindowManager()
{
    // A static local is initialised once even when several threads arrive together, so the message
    // below is printed at most once.
    static const std::optional<WindowManagerCalls> loaded = [] {
        std::string reason;
        std::optional<WindowManagerCalls> calls = LoadWindowManagerCalls(kEwmhLibrary, kIcccmLibrary, reason);
        if (!calls) {
            const char *program = resources::kProgram;
            std::fprintf(stderr,
                         "%s: ヘルプのウィンドウを前に出せません。Debian パッケージ libxcb-ewmh2 と libxcb-icccm4 を"
                         "インストールしてください。\n"
                         "%s: cannot bring the help window forward (%s).\n"
                         "  Install the Debian packages libxcb-ewmh2 and libxcb-icccm4.\n",
                         program, program, reason.c_str());
        }
        return calls;
    }();
    // Points into the static above: the caller must not free it, and each successful call returns
    // the same address.
    return loaded ? &*loaded : nullptr;
}

} // namespace help
