#!/usr/bin/python3
"""The program on GNOME's compositor, driven as a user drives it: keys and
clicks go in through mutter's RemoteDesktop interface (what a remote desktop
client sends), and what the user sees is read from the compositor's window
manager state (over X, for XWayland windows) and from the accessibility bus,
where a screen reader reads it. Run inside the session by gnome_session.sh.

Usage: gnome_desktop.py xwayland|wayland-only VERDICT INSTALL_ROOT QT_PLUGINS
(the product title in VELKAR_TITLE, the program's name in VELKAR_PROGRAM_NAME,
the package of Qt's Wayland plugin in VELKAR_WAYLAND_PACKAGE). The program and its desktop entry are
the installed ones under INSTALL_ROOT (usr/bin, usr/share/applications).
Writes "passed" to VERDICT when every check held.

xwayland: the program started as from the desktop's launcher (no platform
chosen, Qt's Wayland plugin installed) comes up on XWayland, its windows
matched to the installed desktop entry; the fixed-size windows offer no maximise; it
calculates; a warning is modal: a click on the main window leaves the focus
with the warning and typing does not reach the main window; the help viewer
comes in front on F1, and again after it was minimised (Super+H) or covered
by the calculator. A platform chosen with -platform is still obeyed.

wayland-only: with no X server the program comes up natively, carrying the
app id of its desktop entry; it calculates, warns (the warning takes the
keyboard back when the main window is given it) and opens help. A DISPLAY
whose server is gone leaves it on Wayland too; without Qt's Wayland plugin
it says so and names the package.
"""
import glob
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import traceback

import gi

gi.require_version("Gio", "2.0")
gi.require_version("GLib", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402
from Xlib import X, Xutil  # noqa: E402
from Xlib import display as xdisplay  # noqa: E402
from Xlib import error as xerror  # noqa: E402

TITLE = os.environ["VELKAR_TITLE"]
PROGRAM = os.environ["VELKAR_PROGRAM_NAME"]
WAYLAND_PACKAGE = os.environ["VELKAR_WAYLAND_PACKAGE"]
VERSION_BOX = "バージョン情報"
RESULT = "購入可能物件価格 "

# Keysyms (X11 keysymdef.h) and the left button (linux/input-event-codes.h).
RETURN, F1, F6, SHIFT, CTRL, ALT, SUPER = 0xFF0D, 0xFFBE, 0xFFC3, 0xFFE1, 0xFFE3, 0xFFE9, 0xFFEB
LEFT_BUTTON = 0x110


class Failure(Exception):
    pass


def pump():
    """Lets the accessibility library take the events that keep its view current."""
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait(what, check, limit=20.0):
    end = time.monotonic() + limit
    while True:
        pump()
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(what)
        time.sleep(0.1)


def holds(what, check, seconds=1.5):
    """`check` stays true for a while: a state that must not change."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        if not check():
            raise Failure(what)
        time.sleep(0.1)


class Input:
    """A remote desktop session of the compositor: its virtual keyboard and pointer."""

    SERVICE = "org.gnome.Mutter.RemoteDesktop"

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        (self.session,) = self._call("/org/gnome/Mutter/RemoteDesktop", self.SERVICE, "CreateSession", reply="(o)")
        self._call(self.session, self.SERVICE + ".Session", "Start")
        # The first event of a new virtual device can be lost while the
        # compositor sets it up: a key that does nothing goes first.
        time.sleep(0.5)
        self.keys(SHIFT)
        time.sleep(0.3)

    def _call(self, path, interface, method, args=None, reply=None):
        result = self.bus.call_sync(
            self.SERVICE, path, interface, method, args,
            GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE, 10000, None)
        return result.unpack() if result is not None else None

    def _session(self, method, signature, *args):
        self._call(self.session, self.SERVICE + ".Session", method, GLib.Variant(signature, args))
        time.sleep(0.02)

    def keys(self, *keysyms):
        """Presses the keys in turn and lets them go in the reverse order: a chord."""
        for keysym in keysyms:
            self._session("NotifyKeyboardKeysym", "(ub)", keysym, True)
        for keysym in reversed(keysyms):
            self._session("NotifyKeyboardKeysym", "(ub)", keysym, False)

    def type(self, text):
        for character in text:
            self.keys(ord(character))

    def click(self, x, y):
        # Into the top left corner first: from there a relative move lands
        # where it is meant to.
        self._session("NotifyPointerMotionRelative", "(dd)", -10000.0, -10000.0)
        self._session("NotifyPointerMotionRelative", "(dd)", float(x), float(y))
        self._session("NotifyPointerButton", "(ib)", LEFT_BUTTON, True)
        self._session("NotifyPointerButton", "(ib)", LEFT_BUTTON, False)


# --- the accessibility bus ---------------------------------------------------

def accessibility_on():
    """What GNOME's accessibility switch does: toolkits join the bus."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 10000, None)


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.Error:
            continue  # an application that has just gone
    return None


def top_windows(pid):
    """(role, name, active) of each window of process `pid`."""
    app = application(pid)
    if app is None:
        return []
    found = []
    try:
        for window in app:
            if window is not None:
                active = window.getState().contains(pyatspi.STATE_ACTIVE)
                found.append((window.getRoleName(), window.name, active))
    except GLib.Error:
        return []
    return found


def active_window(pid):
    """The active window of `pid` as (role, name), or None."""
    for role, name, active in top_windows(pid):
        if active:
            return role, name
    return None


def find(pid, test):
    app = application(pid)
    if app is None:
        return None
    try:
        return pyatspi.findDescendant(app, lambda node: node is not None and test(node))
    except GLib.Error:
        return None


def result(pid):
    label = find(pid, lambda node: (node.name or "").startswith(RESULT))
    return label.name if label is not None else None


def box(pid, name):
    """Text, focus and selection of the input box named `name`."""
    found = find(pid, lambda node: node.name == name and node.getRole() == pyatspi.ROLE_TEXT)
    if found is None:
        return None
    text = found.queryText()
    selection = text.getSelection(0) if text.getNSelections() > 0 else None
    return {
        "text": text.getText(0, -1),
        "focused": found.getState().contains(pyatspi.STATE_FOCUSED),
        "selection": tuple(selection) if selection else None,
    }


# --- the window manager's view over X (XWayland windows) ---------------------
# Read with python3-xlib, on one connection of the test's own.

_connection = None


def x():
    global _connection
    if _connection is None:
        _connection = xdisplay.Display()
    return _connection


def value(window_id, name):
    """The value of a property (a list, or bytes for text), or None when it is
    not set or the window has gone; the root window's without an id."""
    shown = x().create_resource_object("window", window_id) if window_id else x().screen().root
    try:
        found = shown.get_full_property(x().intern_atom(name), X.AnyPropertyType)
    except xerror.XError:
        return None
    return found.value if found is not None else None


def root_windows(name):
    return list(value(None, name) or [])


def clients():
    return root_windows("_NET_CLIENT_LIST")


def active_x():
    ids = [window_id for window_id in root_windows("_NET_ACTIVE_WINDOW") if window_id]
    return ids[0] if ids else None


def top_x():
    ids = root_windows("_NET_CLIENT_LIST_STACKING")
    return ids[-1] if ids else None


def text(window_id, name):
    found = value(window_id, name)
    return found.decode("utf-8", "replace") if isinstance(found, bytes) else None


def title(window_id):
    return text(window_id, "_NET_WM_NAME")


def pid_of(window_id):
    found = value(window_id, "_NET_WM_PID")
    return int(found[0]) if found else None


def wm_class(window_id):
    """(instance, class) of WM_CLASS, or None."""
    found = text(window_id, "WM_CLASS")
    if found is None:
        return None
    parts = found.split("\0")
    return (parts[0], parts[1]) if len(parts) >= 2 else None


def atom_names(window_id, name):
    return [x().get_atom_name(atom) for atom in value(window_id, name) or []]


def windows_of(pid):
    """The X windows that the window manager manages for process `pid`."""
    return [window_id for window_id in clients() if pid_of(window_id) == pid]


def x_window(pid, name):
    for window_id in windows_of(pid):
        if title(window_id) == name:
            return window_id
    return None


def menu_open(pid):
    """Whether a popup menu of process `pid` is on the screen: a window that
    the window manager does not manage."""
    for child in x().screen().root.query_tree().children:
        try:
            shown = child.get_attributes()
        except xerror.XError:
            continue
        if shown.override_redirect and shown.map_state == X.IsViewable and pid_of(child.id) == pid:
            return True
    return False


def iconic(window_id):
    state = value(window_id, "WM_STATE")
    return bool(state) and state[0] == Xutil.IconicState


def in_front(window_id):
    """What the user sees as in front: not minimised, focused, on top."""
    return not iconic(window_id) and active_x() == window_id and top_x() == window_id


def geometry(window_id):
    """(x, y, width, height) on the screen."""
    shown = x().create_resource_object("window", window_id)
    size = shown.get_geometry()
    origin = x().screen().root.translate_coords(shown, 0, 0)
    return origin.x, origin.y, size.width, size.height


def no_maximise(window_id, what):
    actions = atom_names(window_id, "_NET_WM_ALLOWED_ACTIONS")
    if "_NET_WM_ACTION_CLOSE" not in actions:
        raise Failure(f"{what}: the window manager offers no close: {actions}")
    if any("MAXIMIZE" in action for action in actions):
        raise Failure(f"{what}: the window manager offers maximise: {actions}")
    return actions


def is_viewer(window_id):
    return (wm_class(window_id) or ("",))[0] == "assistant"


# --- the programs --------------------------------------------------------------

class Program:
    def __init__(self, arguments, env, log):
        self.log = log
        self.output = open(log, "wb")
        self.process = subprocess.Popen(arguments, env=env, stdout=self.output, stderr=subprocess.STDOUT)
        self.pid = self.process.pid

    def ended(self, limit=15):
        try:
            return self.process.wait(limit)
        except subprocess.TimeoutExpired:
            raise Failure(f"{self.log}: the program did not end\n{self.report()}") from None

    def report(self):
        """What a program that hangs said, where its windows stand and where each of its threads is."""
        try:
            stacks = subprocess.run(["gdb", "-p", str(self.pid), "-batch", "-nx", "-ex", "thread apply all bt"],
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120).stdout
        except (OSError, subprocess.SubprocessError) as error:
            # The report must not hide the failure that it explains.
            stacks = f"gdb gave none: {error}"
        return (f"--- its output ---\n{self.text()}\n--- its windows (role, name, active) ---\n"
                f"{top_windows(self.pid)}\n--- its threads ---\n{stacks}")

    def text(self):
        with open(self.log, encoding="utf-8", errors="replace") as log:
            return log.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.output.close()


def program_environment(**changes):
    """The session's environment as the desktop's launcher hands it on."""
    env = dict(os.environ)
    for name, value in changes.items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    return env


def desktop_entry(path):
    with open(path, encoding="utf-8") as entry:
        fields = dict(line.rstrip("\n").split("=", 1) for line in entry if "=" in line and not line.startswith("#"))
    return os.path.basename(path).removesuffix(".desktop"), fields


def viewer_pids():
    """The help viewers in this session, by the accessibility bus."""
    found = []
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.name == "assistant":
                found.append(app.get_process_id())
        except GLib.Error:
            continue
    return found


# --- the sessions ----------------------------------------------------------------

def start_up_x(keyboard, velkar, entry_class):
    """The version box on XWayland, closed with Enter; returns the main window."""
    box = wait("no version box among the window manager's X windows: not on XWayland?",
               lambda: x_window(velkar.pid, VERSION_BOX))
    if wm_class(box) != (PROGRAM, entry_class):
        raise Failure(f"WM_CLASS {wm_class(box)} does not match the desktop entry's StartupWMClass {entry_class}")
    wait("the version box is not in front", lambda: in_front(box))
    no_maximise(box, "version box")
    keyboard.keys(RETURN)
    main = wait("no main window after the version box", lambda: x_window(velkar.pid, TITLE))
    wait("the main window is not in front after the version box", lambda: in_front(main))
    actions = no_maximise(main, "main window")
    if "_NET_WM_ACTION_MINIMIZE" not in actions:
        raise Failure(f"the main window cannot be minimised: {actions}")
    print("start-up on XWayland, matched to the desktop entry, no maximise: ok", flush=True)
    return main


def calculate(keyboard, pid):
    keyboard.keys(RETURN)
    wait("the worked example's result was not shown", lambda: result(pid) == RESULT + "6,675 万円")
    print("calculation: ok", flush=True)


def point_outside(main, other):
    """A point of the main window that the other window does not cover, from
    the bottom left up: the notice's row there takes no click, where the menu
    bar at the top would open a menu."""
    mx, my, mw, mh = geometry(main)
    ox, oy, ow, oh = geometry(other)
    for y in range(my + mh - 5, my + 5, -10):
        for x in range(mx + 5, mx + mw - 5, 10):
            if not (ox <= x < ox + ow and oy <= y < oy + oh):
                return x, y
    raise Failure("another window covers the whole main window")


def warning_is_modal_x(keyboard, velkar, main):
    deposit = "自己資金 万円"
    keyboard.keys(CTRL, ord("a"))
    keyboard.type("-1")
    keyboard.keys(RETURN)
    warning = wait("no warning", lambda: next(
        (w for w in windows_of(velkar.pid) if w != main and title(w) == TITLE), None))
    if list(value(warning, "WM_TRANSIENT_FOR") or []) != [main]:
        raise Failure("the warning does not belong to the main window")
    if "_NET_WM_STATE_MODAL" not in atom_names(warning, "_NET_WM_STATE"):
        raise Failure("the warning is not modal to the window manager")
    wait("the warning is not in front", lambda: in_front(warning))
    no_maximise(warning, "warning")

    # The user clicks the main window, then types.
    keyboard.click(*point_outside(main, warning))
    holds("a click on the main window took the focus from the warning", lambda: active_x() == warning)
    keyboard.type("7")
    holds("typing reached the main window while the warning was open",
          lambda: (box(velkar.pid, deposit) or {}).get("text") == "-1")
    keyboard.keys(RETURN)
    wait("Enter did not close the warning", lambda: warning not in clients())
    wait("the main window is not in front after the warning", lambda: in_front(main))
    wait("the failing box does not have the focus with its text selected",
         lambda: box(velkar.pid, deposit) == {"text": "-1", "focused": True, "selection": (0, 2)})
    keyboard.type("500")
    calculate(keyboard, velkar.pid)
    print("warning modal under the window manager: ok", flush=True)


def settle():
    """mutter animates a window that is mapped, minimised or restored for a
    quarter of a second; a window changed again meanwhile, by a key or a
    request, takes clicks meant for another afterwards. The user acts once
    the window stands still."""
    time.sleep(0.5)


def viewer_has_focus(viewer_pid):
    """The viewer itself has taken the focus that the window manager gave it:
    a click elsewhere comes after that, as the user's does."""
    wait("the viewer in front did not take the focus", lambda: (active_window(viewer_pid) or ("",))[0] == "frame")


def help_in_front_x(keyboard, velkar, main):
    keyboard.keys(F1)
    viewer = wait("no help viewer window on F1", lambda: next((w for w in clients() if is_viewer(w)), None), limit=40)
    viewer_pid = pid_of(viewer)
    wait("the help viewer did not come up in front", lambda: in_front(viewer))
    settle()

    def one_viewer():
        return [w for w in clients() if is_viewer(w)] == [viewer]

    # Minimised with the window manager's key, Super+H; the calculator gets
    # the focus; the keyword search (Alt+H, S) brings the viewer back.
    keyboard.keys(SUPER, ord("h"))
    wait("Super+H did not minimise the viewer", lambda: iconic(viewer))
    settle()
    wait("the calculator did not get the focus back", lambda: active_x() == main)
    # Keys go to the calculator once it has taken the focus itself.
    wait("the calculator did not take the focus", lambda: active_window(velkar.pid) == ("frame", TITLE))
    keyboard.keys(ALT, ord("h"))
    wait("Alt+H did not open the help menu", lambda: menu_open(velkar.pid))
    keyboard.keys(ord("s"))
    wait("the minimised viewer did not come in front for the keyword search", lambda: in_front(viewer))
    viewer_has_focus(viewer_pid)
    settle()
    if not one_viewer():
        raise Failure("a second viewer window")

    # Covered by the calculator: a click on it, then F1.
    keyboard.click(*point_outside(main, viewer))
    wait("a click on the calculator did not bring it in front", lambda: in_front(main))
    keyboard.keys(F1)
    wait("the covered viewer did not come in front for F1", lambda: in_front(viewer))
    viewer_has_focus(viewer_pid)
    if not one_viewer() or pid_of(viewer) != viewer_pid:
        raise Failure("F1 did not reuse the open viewer")
    print("help viewer in front again after it was minimised or covered: ok", flush=True)
    keyboard.click(*point_outside(main, viewer))
    wait("the calculator did not come in front", lambda: in_front(main))
    return viewer_pid


def xwayland(keyboard, root, plugins, work):
    velkar_path, entry_path = installed(root)
    _, entry = desktop_entry(entry_path)
    if not glob.glob(os.path.join(plugins, "platforms", "libqwayland-*.so")):
        raise Failure(f"Qt's Wayland plugin is not in {plugins}/platforms: install {WAYLAND_PACKAGE}, without which "
                      "the program would not have the choice this test is about")
    if not os.environ.get("DISPLAY") or not os.environ.get("WAYLAND_DISPLAY"):
        raise Failure("the compositor did not give both an X and a Wayland display")

    env = program_environment(QT_QPA_PLATFORM=None)
    velkar = Program([velkar_path], env, os.path.join(work, "velkar.log"))
    viewer_pid = None
    try:
        main = start_up_x(keyboard, velkar, entry.get("StartupWMClass"))
        calculate(keyboard, velkar.pid)
        warning_is_modal_x(keyboard, velkar, main)
        viewer_pid = help_in_front_x(keyboard, velkar, main)
        keyboard.keys(ALT, ord("x"))
        if velkar.ended() != 0:
            raise Failure(f"exit code {velkar.process.returncode} after 終了")
    except Failure:
        print(velkar.text())
        raise
    finally:
        velkar.stop()
        if viewer_pid is not None:
            os.kill(viewer_pid, signal.SIGTERM)

    # A platform that the user chose is obeyed: natively on Wayland.
    chosen = Program([velkar_path, "-platform", "wayland"], env, os.path.join(work, "chosen.log"))
    try:
        def on_wayland():
            if windows_of(chosen.pid):
                raise Failure("-platform wayland: the program went to XWayland all the same")

        up_and_down(keyboard, chosen, "-platform wayland", on_wayland)
    finally:
        chosen.stop()
    print("a platform chosen with -platform is obeyed: ok", flush=True)


def up_and_down(keyboard, program, what, at_version_box=lambda: None):
    """The version box, then the main window, then 終了 (Alt+X) and a clean end."""
    wait(f"{what}: no version box", lambda: active_window(program.pid) == ("alert", VERSION_BOX))
    at_version_box()
    keyboard.keys(RETURN)
    wait(f"{what}: no main window", lambda: active_window(program.pid) == ("frame", TITLE))
    keyboard.keys(ALT, ord("x"))
    if program.ended() != 0:
        raise Failure(f"{what}: the program did not end cleanly")


def native_session(keyboard, velkar):
    wait("no version box on the accessibility bus", lambda: active_window(velkar.pid) == ("alert", VERSION_BOX))
    keyboard.keys(RETURN)
    wait("no main window after the version box", lambda: active_window(velkar.pid) == ("frame", TITLE))
    calculate(keyboard, velkar.pid)

    keyboard.keys(CTRL, ord("a"))
    keyboard.type("-1")
    keyboard.keys(RETURN)
    wait("no warning", lambda: active_window(velkar.pid) == ("alert", TITLE))
    # The window manager gives the main window the focus (Alt+F6, the same
    # as a click on it, where the test cannot tell where mutter put it): the
    # warning takes the keyboard back, and typing does not reach the window.
    keyboard.keys(ALT, F6)
    wait("the warning did not take the keyboard back from the main window",
         lambda: active_window(velkar.pid) == ("alert", TITLE))
    keyboard.type("7")
    holds("typing reached the main window while the warning was open",
          lambda: (box(velkar.pid, "自己資金 万円") or {}).get("text") == "-1")
    keyboard.keys(RETURN)
    wait("the main window did not come back after the warning",
         lambda: active_window(velkar.pid) == ("frame", TITLE))
    print("warning: ok", flush=True)
    # What the program itself told the compositor, before the viewer (which
    # writes to the same output) came.
    said = velkar.text()

    before = set(viewer_pids())
    keyboard.keys(F1)
    started = wait("no help viewer on the accessibility bus", lambda: set(viewer_pids()) - before, limit=40)
    (viewer_pid,) = started
    wait("the help viewer's window is not up and active",
         lambda: (active_window(viewer_pid) or ("", ""))[0] == "frame", limit=40)
    print("help viewer: ok", flush=True)
    # Ctrl+Q closes the viewer; the calculator has the focus again.
    keyboard.keys(CTRL, ord("q"))
    wait("the viewer did not end on Ctrl+Q", lambda: viewer_pid not in viewer_pids())
    wait("the calculator did not get the focus back", lambda: active_window(velkar.pid) == ("frame", TITLE))
    keyboard.keys(ALT, ord("x"))
    if velkar.ended() != 0:
        raise Failure(f"exit code {velkar.process.returncode} after 終了")
    return said


def wayland_only(keyboard, root, plugins, work):
    velkar_path, entry_path = installed(root)
    app_id, _ = desktop_entry(entry_path)
    if os.environ.get("DISPLAY"):
        raise Failure("the compositor started an X server")

    # The client's requests to the compositor tell the app id of each window.
    velkar = Program([velkar_path], program_environment(WAYLAND_DEBUG="client"), os.path.join(work, "velkar.log"))
    try:
        said = native_session(keyboard, velkar)
        ids = set(re.findall(r'xdg_toplevel@\d+\.set_app_id\("([^"]*)"\)', said))
        if ids != {app_id}:
            raise Failure(f"the windows' app ids {ids} are not the desktop entry's {app_id}")
        print("no X server: calculates, warns, opens help; app id of the desktop entry: ok", flush=True)
    except Failure:
        print(velkar.text())
        raise
    finally:
        velkar.stop()

    # A DISPLAY whose server is gone: still up, on Wayland.
    number, stale = gone_display()
    gone = Program([velkar_path], program_environment(DISPLAY=f":{number}", WAYLAND_DEBUG="client"),
                   os.path.join(work, "gone.log"))
    try:
        up_and_down(keyboard, gone, "DISPLAY of no server")
        if "xdg_toplevel@" not in gone.text():
            raise Failure(f"DISPLAY of no server: the program's windows are not on Wayland\n{gone.text()}")
    finally:
        gone.stop()
        stale.close()
    print("a DISPLAY without a server falls back to Wayland: ok", flush=True)

    # Without Qt's Wayland plugin: a copy of the program whose Qt looks for
    # plugins in a folder that has all of them but Wayland's.
    no_plugin(root, plugins, work)


def gone_display():
    """A display number no server has, and the socket that keeps it so: what
    a server that died leaves, its name bound and nobody listening. The X
    library tries the abstract name first, and a server elsewhere on the
    machine (another session's, in another /tmp) may hold a free-looking
    number there; one bound here can be taken by none while the test runs."""
    for number in range(90, 1000):
        if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        stale = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            stale.bind(f"\0/tmp/.X11-unix/X{number}")
        except OSError:
            stale.close()
            continue
        return number, stale
    raise Failure("no free display number from :90 to :999")


def installed(root):
    """The installed program and its one desktop entry."""
    entries = glob.glob(os.path.join(root, "usr/share/applications/*.desktop"))
    if len(entries) != 1:
        raise Failure(f"not one desktop entry under {root}: {entries}")
    return os.path.join(root, "usr/bin", PROGRAM), entries[0]


def no_plugin(root, plugins, work):
    folder = os.path.join(work, "no-wayland-plugin")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(os.path.join(folder, "plugins", "platforms"))
    for entry in os.listdir(plugins):
        if entry != "platforms":
            os.symlink(os.path.join(plugins, entry), os.path.join(folder, "plugins", entry))
    for plugin in glob.glob(os.path.join(plugins, "platforms", "*.so")):
        if not os.path.basename(plugin).startswith("libqwayland-"):
            os.symlink(plugin, os.path.join(folder, "plugins", "platforms", os.path.basename(plugin)))
    # Qt reads qt.conf beside the program.
    shutil.copytree(os.path.join(root, "usr"), os.path.join(folder, "usr"), symlinks=True)
    with open(os.path.join(folder, "usr/bin/qt.conf"), "w", encoding="utf-8") as conf:
        conf.write(f"[Paths]\nPlugins={folder}/plugins\n")
    done = subprocess.run([os.path.join(folder, "usr/bin", PROGRAM)],
                          env=program_environment(), capture_output=True, text=True, timeout=60, check=False)
    said = done.stdout + done.stderr
    if done.returncode != 2 or WAYLAND_PACKAGE not in said or "QT_QPA_PLATFORM=xcb" not in said:
        raise Failure(f"without the Wayland plugin: exit code {done.returncode}, said:\n{said}")
    if "xvfb-run" in said:
        raise Failure(f"without the Wayland plugin the advice is a virtual display:\n{said}")
    print(f"without Qt's Wayland plugin the message names {WAYLAND_PACKAGE}: ok", flush=True)


def main():
    mode, verdict, root, plugins = sys.argv[1:5]
    work = tempfile.mkdtemp(prefix="gnome-desktop-")
    try:
        accessibility_on()
        keyboard = Input()
        if mode == "xwayland":
            xwayland(keyboard, root, plugins, work)
        else:
            wayland_only(keyboard, root, plugins, work)
    except (Failure, GLib.Error, OSError, subprocess.SubprocessError):
        traceback.print_exc(file=sys.stdout)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    with open(verdict, "w", encoding="utf-8") as out:
        out.write("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
