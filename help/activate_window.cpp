#include "help/activate_window.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace help {
namespace {

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// Errors are taken and dropped here, not left for Qt to print: a window may
// go between two requests, and then there is simply nothing to activate.
template <typename T, typename Cookie, typename Take>
Reply<T> Answer(xcb_connection_t *connection, Cookie cookie, Take take)
{
    xcb_generic_error_t *error = nullptr;
    Reply<T> reply(take(connection, cookie, &error));
    std::free(error);
    return reply;
}

// Only an atom that exists already: without it, no client has set it and no
// window manager reads it.
xcb_atom_t ExistingAtom(xcb_connection_t *connection, std::string_view name)
{
    const auto reply = Answer<xcb_intern_atom_reply_t>(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()),
        xcb_intern_atom_reply);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

xcb_get_property_cookie_t AskProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, std::uint32_t longs)
{
    return xcb_get_property(connection, 0, window, property, type, 0, longs);
}

Reply<xcb_get_property_reply_t> Property(xcb_connection_t *connection, xcb_get_property_cookie_t cookie)
{
    return Answer<xcb_get_property_reply_t>(connection, cookie, xcb_get_property_reply);
}

// The 32-bit items of a property of that type; empty when it is missing.
std::vector<std::uint32_t> Items(const Reply<xcb_get_property_reply_t> &reply, xcb_atom_t type)
{
    if (!reply || reply->type != type || reply->format != 32) {
        return {};
    }
    const auto *first = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(std::uint32_t);
    return {first, first + count};
}

// The text of a STRING property; empty when it is missing.
std::string_view Text(const Reply<xcb_get_property_reply_t> &reply)
{
    if (!reply || reply->type != XCB_ATOM_STRING || reply->format != 8) {
        return {};
    }
    const auto *text = static_cast<const char *>(xcb_get_property_value(reply.get()));
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
    return {text, length};
}

// WM_CLASS holds the instance name, a zero, the class name and a zero.
bool InstanceIs(const Reply<xcb_get_property_reply_t> &reply, std::string_view instance)
{
    const std::string_view value = Text(reply);
    return !value.empty() && value.substr(0, value.find('\0')) == instance;
}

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

struct Atoms {
    xcb_atom_t clientList;
    xcb_atom_t pid;
    xcb_atom_t activeWindow;
};

// The main window of process `pid` of `machine` among the clients that the
// window manager of `root` manages: its dialogs (transient windows) are
// passed over.
xcb_window_t FindWindow(xcb_connection_t *connection, const Atoms &atoms, xcb_window_t root, std::uint32_t pid,
                        std::string_view machine, std::string_view instance)
{
    constexpr std::uint32_t kMostClients = 65536;
    const std::vector<std::uint32_t> clients =
        Items(Property(connection, AskProperty(connection, root, atoms.clientList, XCB_ATOM_WINDOW, kMostClients)),
              XCB_ATOM_WINDOW);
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
    for (const std::uint32_t client : clients) {
        questions.push_back({client, AskProperty(connection, client, atoms.pid, XCB_ATOM_CARDINAL, 1),
                             AskProperty(connection, client, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 64),
                             AskProperty(connection, client, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 64),
                             AskProperty(connection, client, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1)});
    }
    xcb_window_t found = XCB_WINDOW_NONE;
    for (const Questions &question : questions) {
        // Every answer is taken, found or not, so that none is left queued.
        const std::vector<std::uint32_t> owner = Items(Property(connection, question.pid), XCB_ATOM_CARDINAL);
        const bool machineMatches = Text(Property(connection, question.machine)) == machine;
        const bool instanceMatches = InstanceIs(Property(connection, question.windowClass), instance);
        const bool transient = !Items(Property(connection, question.transientFor), XCB_ATOM_WINDOW).empty();
        if (found == XCB_WINDOW_NONE && owner.size() == 1 && owner[0] == pid && machineMatches && instanceMatches &&
            !transient) {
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
    const Atoms atoms{ExistingAtom(connection, "_NET_CLIENT_LIST"), ExistingAtom(connection, "_NET_WM_PID"),
                      ExistingAtom(connection, "_NET_ACTIVE_WINDOW")};
    if (atoms.clientList == XCB_ATOM_NONE || atoms.pid == XCB_ATOM_NONE || atoms.activeWindow == XCB_ATOM_NONE) {
        return false;
    }
    const std::string machine = ThisMachine();
    if (machine.empty()) {
        return false;
    }
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(connection)); screen.rem > 0; xcb_screen_next(&screen)) {
        const xcb_window_t root = screen.data->root;
        const xcb_window_t window =
            FindWindow(connection, atoms, root, static_cast<std::uint32_t>(pid), machine, instance);
        if (window == XCB_WINDOW_NONE) {
            continue;
        }
        // The window manager's own activation: only it may restore a
        // minimised window. Source 2 says the user asked for it (the user
        // chose help), which window managers honour without focus-stealing
        // checks; the time is left to the window manager's clock.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atoms.activeWindow;
        event.data.data32[0] = 2;
        event.data.data32[1] = XCB_CURRENT_TIME;
        event.data.data32[2] = OurActiveWindow();
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(connection);
        return true;
    }
    return false;
}

} // namespace help
