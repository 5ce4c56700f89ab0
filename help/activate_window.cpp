#include "help/activate_window.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

// Every reply is asked for with no place for an error: xcb then drops it
// instead of leaving it for Qt to print. A window may go between two
// requests, and then there is simply nothing to activate.
namespace help {
namespace {

// A process id names a process only on its own machine: the X server may
// show windows of other machines too.
std::string ThisMachine()
{
    std::array<char, 256> name{};
    if (gethostname(name.data(), name.size() - 1) != 0) {
        return {};
    }
    return name.data();
}

// The EWMH atoms of one connection, for as long as it lives.
class Ewmh {
public:
    explicit Ewmh(xcb_connection_t *connection)
        : ready_(xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(connection, &ewmh_), nullptr) != 0)
    {
    }
    ~Ewmh()
    {
        if (ready_) {
            xcb_ewmh_connection_wipe(&ewmh_);
        }
    }
    Ewmh(const Ewmh &) = delete;
    Ewmh &operator=(const Ewmh &) = delete;

    bool Ready() const { return ready_; }
    xcb_ewmh_connection_t *operator->() { return &ewmh_; }
    xcb_ewmh_connection_t *get() { return &ewmh_; }

private:
    xcb_ewmh_connection_t ewmh_{};
    bool ready_;
};

// Whether the window manager of `screen` says, in _NET_SUPPORTED, that it
// takes requests to activate a window. Without one, or without that, a
// request would reach no one who reads it.
bool AnnouncesActivation(Ewmh &ewmh, int screen)
{
    xcb_ewmh_get_atoms_reply_t supported{};
    if (xcb_ewmh_get_atoms_reply(ewmh.get(), xcb_ewmh_get_supported(ewmh.get(), screen), &supported, nullptr) == 0) {
        return false;
    }
    const xcb_atom_t *first = supported.atoms;
    const xcb_atom_t *end = first + supported.atoms_len;
    const bool announced = std::find(first, end, ewmh->_NET_ACTIVE_WINDOW) != end;
    xcb_ewmh_get_atoms_reply_wipe(&supported);
    return announced;
}

// The main window of process `pid` of `machine` whose WM_CLASS instance is
// `instance`, among the clients that the window manager of `screen` manages:
// its dialogs (transient windows) are passed over.
xcb_window_t FindWindow(Ewmh &ewmh, int screen, std::uint32_t pid, std::string_view machine, std::string_view instance)
{
    xcb_connection_t *connection = ewmh->connection;
    xcb_ewmh_get_windows_reply_t list{};
    if (xcb_ewmh_get_windows_reply(ewmh.get(), xcb_ewmh_get_client_list(ewmh.get(), screen), &list, nullptr) == 0) {
        return XCB_WINDOW_NONE;
    }
    const std::vector<xcb_window_t> clients(list.windows, list.windows + list.windows_len);
    xcb_ewmh_get_windows_reply_wipe(&list);

    // All questions first, then all answers: one round trip, not one a window.
    struct Questions {
        xcb_window_t window;
        xcb_get_property_cookie_t pid;
        xcb_get_property_cookie_t machine;
        xcb_get_property_cookie_t windowClass;
        xcb_get_property_cookie_t transientFor;
    };
    std::vector<Questions> questions;
    questions.reserve(clients.size());
    for (const xcb_window_t client : clients) {
        questions.push_back(
            {client, xcb_ewmh_get_wm_pid(ewmh.get(), client), xcb_icccm_get_wm_client_machine(connection, client),
             xcb_icccm_get_wm_class(connection, client), xcb_icccm_get_wm_transient_for(connection, client)});
    }
    xcb_window_t found = XCB_WINDOW_NONE;
    for (const Questions &question : questions) {
        // Every answer is taken, found or not, so that none is left queued.
        std::uint32_t owner = 0;
        const bool hasOwner = xcb_ewmh_get_cardinal_reply(ewmh.get(), question.pid, &owner, nullptr) != 0;

        bool machineMatches = false;
        xcb_icccm_get_text_property_reply_t host{};
        if (xcb_icccm_get_wm_client_machine_reply(connection, question.machine, &host, nullptr) != 0) {
            machineMatches = host.format == 8 && std::string_view(host.name, host.name_len) == machine;
            xcb_icccm_get_text_property_reply_wipe(&host);
        }

        bool instanceMatches = false;
        xcb_icccm_get_wm_class_reply_t windowClass{};
        if (xcb_icccm_get_wm_class_reply(connection, question.windowClass, &windowClass, nullptr) != 0) {
            instanceMatches = instance == windowClass.instance_name;
            xcb_icccm_get_wm_class_reply_wipe(&windowClass);
        }

        xcb_window_t parent = XCB_WINDOW_NONE;
        const bool transient =
            xcb_icccm_get_wm_transient_for_reply(connection, question.transientFor, &parent, nullptr) != 0;

        if (found == XCB_WINDOW_NONE && hasOwner && owner == pid && machineMatches && instanceMatches && !transient) {
            found = question.window;
        }
    }
    return found;
}

xcb_window_t OurActiveWindow()
{
    const QWindow *focus = QGuiApplication::focusWindow();
    return focus != nullptr ? static_cast<xcb_window_t>(focus->winId()) : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

} // namespace

bool ActivateWindowOf(std::int64_t pid, std::string_view instance)
{
    const auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (application == nullptr || pid <= 0 || pid > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    const auto *x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return false;
    }
    const std::string machine = ThisMachine();
    if (machine.empty()) {
        return false;
    }
    Ewmh ewmh(connection);
    if (!ewmh.Ready()) {
        return false;
    }
    for (int screen = 0; screen < ewmh->nb_screens; ++screen) {
        if (!AnnouncesActivation(ewmh, screen)) {
            continue;
        }
        const xcb_window_t window = FindWindow(ewmh, screen, static_cast<std::uint32_t>(pid), machine, instance);
        if (window == XCB_WINDOW_NONE) {
            continue;
        }
        // The window manager's own activation: only it may restore a
        // minimised window. Source 2 (a pager's, "other") says the user asked
        // for it (the user chose help), which window managers honour without
        // focus-stealing checks; the time is left to the window manager's
        // clock.
        xcb_ewmh_request_change_active_window(ewmh.get(), screen, window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER,
                                              XCB_CURRENT_TIME, OurActiveWindow());
        xcb_flush(connection);
        return true;
    }
    return false;
}

} // namespace help
