#!/usr/bin/python3
"""Reads the running program through the accessibility bus, as a screen reader does, and
throws through it. Run by scripts/accessibility-test.sh, which starts the program.

Prints PASS or FAIL for each check; exits non-zero when any check fails.
"""

import os
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import atspi  # noqa: E402

MAIN_CAPTION = "Kravix: The Boardgame & Expansion - Dice Simulator "
DICE = ["Yellow die", "Red die", "Blue die 1", "Blue die 2", "Green die 1", "Green die 2"]
CARDS = [
    "Zombie", "Imp", "Trite", "Pinky Demon", "Mancubus", "Hellknight", "Arch Vile",
    "Cyberdemon", "Zombie Commando", "Cherub", "Revenant", "Maggot", "Cacodemon", "Vagary",
    "Fist", "Chainsaw", "Soul Cube", "Sentry Bot", "Pistol", "Shotgun", "Machine Gun",
    "Minigun", "Grenade", "Rocket Launcher", "Plasma Gun", "BFG9000",
]
# What a screen reader reads out for the two cards that throw all six dice.
SIX_DICE = "Throws yellow, red, blue 1, blue 2, green 1, green 2"
SIX_DICE_CARDS = ["Cyberdemon", "BFG9000"]
PATIENCE = 30  # seconds to wait for a throw to end

passed = 0
failed = 0


def check(what, ok):
    global passed, failed
    print(("PASS: " if ok else "FAIL: ") + what)
    if ok:
        passed += 1
    else:
        failed += 1
    return ok


def states(node):
    return node.getState()


def showing(node):
    return states(node).contains(pyatspi.STATE_SHOWING)


def status_text(node):
    """What a screen reader reads of the status bar: its text, else its name."""
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return node.name


def action_names(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do_action(node, name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            return action.doAction(i)
    return False


def wait_for(predicate, patience=PATIENCE):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(0.1)
    return predicate()


def press_and_listen(control, status_bar, expected):
    """Presses control and waits, as a screen reader does, for the status bar to announce
    expected as its new name. Returns the names announced."""
    announced = []
    loop = GLib.MainLoop()

    def on_name_change(event):
        if event.source == status_bar:
            announced.append(event.source.name)
            if event.source.name == expected:
                loop.quit()

    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
    GLib.timeout_add(100, lambda: do_action(control, "Press") and False)
    GLib.timeout_add_seconds(PATIENCE, loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_name_change, "object:property-change:accessible-name")
    return announced


def main():
    app = atspi.find_application()
    check("the program is on the accessibility bus", app is not None)
    windows = [w for w in app if w is not None and w.name == MAIN_CAPTION]
    if not check("the main window is named by its caption", len(windows) == 1):
        return 1
    window = windows[0]

    for name in DICE:
        found = atspi.find_all(window, lambda n, name=name: n.name == name)
        check(f'die "{name}": one push button, showing, with a Press action',
              len(found) == 1 and found[0].getRole() == pyatspi.ROLE_PUSH_BUTTON
              and showing(found[0]) and "Press" in action_names(found[0]))

    buttons = atspi.find_all(window, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                             and n.name in CARDS)
    check(f"26 card buttons, each card once (got {len(buttons)})",
          sorted(b.name for b in buttons) == sorted(CARDS))
    check("every card button shows and has a Press action",
          all(showing(b) and "Press" in action_names(b) for b in buttons))
    for name in SIX_DICE_CARDS:
        described = [b.description for b in buttons if b.name == name]
        check(f'card "{name}" is described as "{SIX_DICE}" (got {described})',
              described == [SIX_DICE])

    boxes = atspi.find_all(window, lambda n: n.getRole() == pyatspi.ROLE_CHECK_BOX)
    check('one check box, "Sound FX"', [b.name for b in boxes] == ["Sound FX"])
    if boxes:
        box = boxes[0]
        check('"Sound FX" is checked at start', states(box).contains(pyatspi.STATE_CHECKED))
        do_action(box, "Toggle")
        check('"Sound FX" reads unchecked after its Toggle action',
              wait_for(lambda: not states(box).contains(pyatspi.STATE_CHECKED), 5))
        do_action(box, "Toggle")
        check('"Sound FX" reads checked again after a second Toggle',
              wait_for(lambda: states(box).contains(pyatspi.STATE_CHECKED), 5))

    bars = atspi.find_all(window, lambda n: n.getRole() == pyatspi.ROLE_STATUS_BAR)
    if not check("one status bar", len(bars) == 1):
        return 1
    bar = bars[0]
    check(f'the status text is empty at start (got "{status_text(bar)}")', status_text(bar) == "")

    # Throws through the press actions, as a screen reader user would: a card, then a die
    # that the card's throw left on show, then the card that throws all six.
    for control, expected, dice_shown in [
        ("Zombie", "Zombie Throw", ["Red die", "Blue die 1"]),
        ("Red die", "Single die throw (red)", ["Red die", "Blue die 1"]),
        ("BFG9000", "BFG9000 throw", DICE),
    ]:
        target = atspi.find_one(window, lambda n: n.name == control, f'control "{control}"')
        announced = press_and_listen(target, bar, expected)
        check(f'pressing "{control}" announces the status "{expected}" (announced {announced})',
              expected in announced)
        check(f'the status bar then reads "{expected}" (got "{status_text(bar)}", name "{bar.name}")',
              wait_for(lambda: status_text(bar) == expected and bar.name == expected))
        shown = [d for d in DICE if showing(atspi.find_one(window, lambda n, d=d: n.name == d, d))]
        check(f"the dice on show are {dice_shown} (got {shown})", shown == dice_shown)

    print(f"accessibility: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
