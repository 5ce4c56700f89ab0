#!/usr/bin/python3
"""The program's result as a screen reader meets it on the accessibility bus:
the label whose accessible name starts with the result's heading and a space.

Usage:
  atspi_result.py listen LOG   append each name the result announces to LOG,
                               one a line, until ended; "listening" comes first
  atspi_result.py name         print the result's current name
"""
import os
import sys
import time

import pyatspi

HEADING = "購入可能物件価格 "
TIMEOUT = 15


def listen(log):
    out = open(log, "a", encoding="utf-8", buffering=1)

    # Qt names the changed object, not its new name: read it, as a screen
    # reader does.
    def on_name(event):
        name = event.source.name or ""
        if name.startswith(HEADING):
            out.write(name + "\n")

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    out.write("listening\n")
    pyatspi.Registry.start()


def name():
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != os.environ["VELKAR_PROGRAM_NAME"]:
                continue
            found = pyatspi.findDescendant(app, lambda o: o is not None and (o.name or "").startswith(HEADING))
            if found is not None:
                print(found.name)
                return 0
        time.sleep(0.2)
    print("no result on the accessibility bus")
    return 1


if __name__ == "__main__":
    if sys.argv[1:2] == ["listen"]:
        listen(sys.argv[2])
    else:
        sys.exit(name())
