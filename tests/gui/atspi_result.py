#!/usr/bin/python3
"""The program's result as a screen reader meets it on the accessibility bus.

Usage: atspi_result.py EXPECTED [COMMAND ARGS...]

Finds the result (the label whose accessible name starts with its heading
and a space). With a command, listens for name changes, runs the command
(a key press) and waits until the result announces a name that holds
EXPECTED. Then reads the result's name, which must hold EXPECTED too.
Prints what it heard; exit code 0 when both hold, 1 otherwise.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

HEADING = "購入可能物件価格 "
TIMEOUT = 15


def find_result():
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != "velkar":
                continue
            found = pyatspi.findDescendant(app, lambda o: o is not None and (o.name or "").startswith(HEADING))
            if found is not None:
                return found
        time.sleep(0.2)
    return None


def main():
    expected, command = sys.argv[1], sys.argv[2:]
    result = find_result()
    if result is None:
        print("no result on the accessibility bus")
        return 1
    print("before:", result.name)
    heard = []
    if command:
        loop = GLib.MainLoop()

        # Qt names the changed object, not its new name: read it, as a
        # screen reader does.
        def on_name(event):
            name = event.source.name or ""
            if name.startswith(HEADING):
                heard.append(name)
                if expected in name:
                    loop.quit()

        def run():
            subprocess.run(command, check=False)
            return False

        pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
        GLib.idle_add(run)
        GLib.timeout_add_seconds(TIMEOUT, loop.quit)
        loop.run()
        pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")
        for name in heard:
            print("heard:", name)
    name = result.name
    print("name:", name)
    ok = expected in name and (not command or any(expected in h for h in heard))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
