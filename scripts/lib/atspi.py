"""Reads the program's accessibility tree through the desktop's accessibility bus, as a
screen reader does (AT-SPI, through pyatspi).

As a module: enable_screen_reader(), find_application(), find_all(), find_one().
As a command:
  atspi.py enable          says on the bus that a screen reader is running, as one does
                           when it starts; programs started afterwards expose their tree
  atspi.py press NAME      runs the first action of the control named NAME in kravix-dice
"""

import sys
import time

import pyatspi
from gi.repository import Gio, GLib

PROGRAM = "kravix-dice"  # the application name the program gives the bus
PATIENCE = 30  # seconds to wait for the program to turn up on the bus


def enable_screen_reader():
    """Sets org.a11y.Status.ScreenReaderEnabled, which toolkits read at start-up."""
    Gio.DBusProxy.new_for_bus_sync(
        Gio.BusType.SESSION, Gio.DBusProxyFlags.NONE, None,
        "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", None,
    ).call_sync(
        "Set",
        GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
        Gio.DBusCallFlags.NONE, -1, None,
    )


def find_application(name=PROGRAM, patience=PATIENCE):
    deadline = time.monotonic() + patience
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        if time.monotonic() > deadline:
            raise SystemExit(f"FAIL: {name} did not appear on the accessibility bus")
        time.sleep(0.2)


def find_all(root, predicate):
    """Every object below root (root included) for which predicate holds, in tree order."""
    found = []
    stack = [root]
    while stack:
        node = stack.pop()
        if predicate(node):
            found.append(node)
        stack.extend(reversed([child for child in node if child is not None]))
    return found


def find_one(root, predicate, what):
    found = find_all(root, predicate)
    if not found:
        raise SystemExit(f"FAIL: no {what} in the accessibility tree")
    return found[0]


def main(argv):
    if argv[1:2] == ["enable"]:
        enable_screen_reader()
        return 0
    if len(argv) == 3 and argv[1] == "press":
        control = find_one(find_application(), lambda n: n.name == argv[2], f'control "{argv[2]}"')
        return 0 if control.queryAction().doAction(0) else 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
