// Bringing the help viewer forward, against a window manager played here on
// a real X display that has none (x_session.sh --no-window-manager): what the
// window manager says it supports, the windows it lists, and the requests
// that reach it. The real window manager's side is in viewer_session.sh.
#include "help/activate_window.h"

#include <QtGui/QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

constexpr std::uint32_t kViewerPid = 4321;
constexpr char kInstance[] = "assistant";

std::string ThisMachine()
{
    std::array<char, 256> name{};
    gethostname(name.data(), name.size() - 1);
    return name.data();
}

xcb_connection_t *QtConnection()
{
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// Waits until the X server has done everything sent on `connection`.
void RoundTrip(xcb_connection_t *connection)
{
    Reply<xcb_get_input_focus_reply_t>(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// A window manager of its own connection: it redirects the root window's
// substructure, as only one client may, says what it supports in
// _NET_SUPPORTED, lists one client window in _NET_CLIENT_LIST, and keeps the
// client messages that reach the root window.
class FakeWindowManager {
public:
    FakeWindowManager() : connection_(xcb_connect(nullptr, nullptr))
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        const Reply<xcb_generic_error_t> refused(xcb_request_check(
            connection_, xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask)));
        redirecting_ = !refused;
        client_ = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, client_, root_, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_window_t clients[] = {client_};
        Set(root_, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, 32, 1, clients);
        RoundTrip(connection_);
    }
    ~FakeWindowManager()
    {
        xcb_delete_property(connection_, root_, Atom("_NET_SUPPORTED"));
        xcb_delete_property(connection_, root_, Atom("_NET_CLIENT_LIST"));
        xcb_destroy_window(connection_, client_);
        xcb_disconnect(connection_);
    }
    FakeWindowManager(const FakeWindowManager &) = delete;
    FakeWindowManager &operator=(const FakeWindowManager &) = delete;

    // False when another window manager runs on the display.
    bool Redirecting() const { return redirecting_; }
    xcb_window_t Client() const { return client_; }

    // _NET_SUPPORTED with these atoms; none: no such property at all.
    void Announce(const std::vector<std::string> &names)
    {
        if (names.empty()) {
            xcb_delete_property(connection_, root_, Atom("_NET_SUPPORTED"));
        } else {
            std::vector<xcb_atom_t> atoms;
            atoms.reserve(names.size());
            for (const std::string &name : names) {
                atoms.push_back(Atom(name));
            }
            Set(root_, "_NET_SUPPORTED", XCB_ATOM_ATOM, 32, atoms.size(), atoms.data());
        }
        RoundTrip(connection_);
    }

    // The client's process id, machine, WM_CLASS instance and whether it is
    // a dialog of another window.
    void Describe(std::uint32_t pid, const std::string &machine, const std::string &instance, bool dialog)
    {
        Set(client_, "_NET_WM_PID", XCB_ATOM_CARDINAL, 32, 1, &pid);
        Set(client_, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, 8, machine.size(), machine.data());
        const std::string windowClass = instance + '\0' + "Viewer" + '\0';
        Set(client_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, windowClass.size(), windowClass.data());
        if (dialog) {
            Set(client_, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &root_);
        } else {
            xcb_delete_property(connection_, client_, XCB_ATOM_WM_TRANSIENT_FOR);
        }
        RoundTrip(connection_);
    }

    struct Request {
        xcb_window_t window;
        std::uint32_t source;
    };
    // The requests to activate a window that reached the root window since
    // the last call, once the server has done what the program sent.
    std::vector<Request> Requests()
    {
        RoundTrip(QtConnection());
        RoundTrip(connection_);
        std::vector<Request> requests;
        const xcb_atom_t activate = Atom("_NET_ACTIVE_WINDOW");
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection_)}) {
            if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
                continue;
            }
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event.get());
            if (message->type == activate) {
                requests.push_back({message->window, message->data.data32[0]});
            }
        }
        return requests;
    }

private:
    xcb_atom_t Atom(const std::string &name)
    {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr));
        return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    void Set(xcb_window_t window, const std::string &property, xcb_atom_t type, std::uint8_t format, std::size_t count,
             const void *data)
    {
        Set(window, Atom(property), type, format, count, data);
    }
    void Set(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, std::uint8_t format, std::size_t count,
             const void *data)
    {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, type, format,
                            static_cast<std::uint32_t>(count), data);
    }

    xcb_connection_t *connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_window_t client_ = XCB_WINDOW_NONE;
    bool redirecting_ = false;
};

const std::vector<std::string> kWithActivation = {"_NET_SUPPORTED", "_NET_CLIENT_LIST", "_NET_WM_PID",
                                                  "_NET_ACTIVE_WINDOW"};

TEST(ActivateWindow, AsksOnlyAWindowManagerThatAnnouncesActivationForTheViewersOwnWindow)
{
    ASSERT_NE(nullptr, QtConnection()) << "not on X11";
    const struct {
        const char *name;
        std::vector<std::string> supported;
        std::string machine;
        std::string instance;
        bool dialog;
        bool asked;
    } rows[] = {
        {"the viewer's window, activation announced", kWithActivation, ThisMachine(), kInstance, false, true},
        {"activation not announced",
         {"_NET_SUPPORTED", "_NET_CLIENT_LIST", "_NET_WM_PID"},
         ThisMachine(),
         kInstance,
         false,
         false},
        {"nothing announced", {}, ThisMachine(), kInstance, false, false},
        {"the same process id on another machine", kWithActivation, ThisMachine() + "-elsewhere", kInstance, false,
         false},
        {"another program's window", kWithActivation, ThisMachine(), "other", false, false},
        {"a dialog of the viewer", kWithActivation, ThisMachine(), kInstance, true, false},
    };
    FakeWindowManager manager;
    ASSERT_TRUE(manager.Redirecting()) << "another window manager runs on this display";
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        manager.Announce(row.supported);
        manager.Describe(kViewerPid, row.machine, row.instance, row.dialog);
        manager.Requests(); // none left from before
        EXPECT_EQ(row.asked, help::ActivateWindowOf(kViewerPid, kInstance));
        const std::vector<FakeWindowManager::Request> requests = manager.Requests();
        if (!row.asked) {
            EXPECT_TRUE(requests.empty());
            continue;
        }
        ASSERT_EQ(1u, requests.size());
        EXPECT_EQ(manager.Client(), requests[0].window);
        EXPECT_EQ(2u, requests[0].source); // the user asked, through us
    }
    // Another process id is never the viewer.
    manager.Announce(kWithActivation);
    manager.Describe(kViewerPid, ThisMachine(), kInstance, false);
    EXPECT_FALSE(help::ActivateWindowOf(kViewerPid + 1, kInstance));
    EXPECT_TRUE(manager.Requests().empty());
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
