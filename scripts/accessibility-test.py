#!/usr/bin/python3
"""Reads the running program through the accessibility bus, as a screen reader does, and
throws through it: by the press actions, and by a card's keys read from its description
and typed with xdotool, listening for the result told in words. Run by
scripts/accessibility-test.sh, which starts the program.

Prints PASS or FAIL for each check; exits non-zero when any check fails.
"""

import os
import re
import subprocess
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
# What a screen reader reads out for the two cards that throw all six dice: the dice, then
# the keys that throw the card.
SIX_DICE = "Throws yellow, red, blue 1, blue 2, green 1, green 2"
SIX_DICE_CARDS = {"Cyberdemon": SIX_DICE + "; keys: C, Y, B", "BFG9000": SIX_DICE + "; keys: B, F, G"}
# The card thrown from the keyboard, with the keys its description must name.
KEYED_CARD = ("Cacodemon", "Throws red, blue 1, green 1, green 2; keys: C, A, C", "Cacodemon Throw")
DIE_NAME = re.compile(r"^(.*): ([1-6]|hidden)$")  # "Red die: 4", "Red die: hidden"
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


def die_named(window, die):
    """The die whose name, less what it shows, is die ("Red die" for "Red die: 4")."""
    return atspi.find_one(window, lambda n: (DIE_NAME.match(n.name or "") or [None, None])[1] == die,
                          f'die "{die}"')


def die_shows(window, die):
    """What the die's name says it shows: "4", or "hidden"."""
    return DIE_NAME.match(die_named(window, die).name).group(2)


def wait_for(predicate, patience=PATIENCE):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(0.1)
    return predicate()


class Listener:
    """Runs an input and listens, as a screen reader does, until the status bar announces
    the expected text as its new name. Collects the status bar's new names and the throw
    results told: Qt's announcements (object:announcement, Qt 6.8 on) or, before those,
    the notifications that appear (object:state-changed:showing of a notification, which
    screen readers speak by themselves), with their texts."""

    EVENTS = ["object:property-change:accessible-name", "object:state-changed:showing",
              "object:announcement"]

    def __init__(self, status_bar, expected):
        self.status_bar = status_bar
        self.expected = expected
        self.names = []
        self.told = []  # (how, text)
        self.loop = GLib.MainLoop()

    def on_event(self, event):
        # Nothing else is asked of the program here: while a die rolls it answers no question.
        if event.type.startswith("object:property-change:accessible-name"):
            if event.source == self.status_bar:  # written once the dice have rolled
                self.names.append(event.source.name)
                if event.source.name == self.expected:
                    GLib.timeout_add(1000, self.loop.quit)  # a moment for what is told after
        elif event.type.startswith("object:announcement"):
            self.told.append(("announcement", str(event.any_data)))
        elif event.detail1 == 1:
            self.told.append(("appeared", event.source))

    def run(self, act):
        for name in self.EVENTS:
            pyatspi.Registry.registerEventListener(self.on_event, name)
        GLib.timeout_add(100, lambda: act() and False)
        GLib.timeout_add_seconds(PATIENCE, self.loop.quit)
        self.loop.run()
        for name in self.EVENTS:
            pyatspi.Registry.deregisterEventListener(self.on_event, name)
        # Of what appeared, the notifications, with the text they hold now.
        self.told = [(how, text) if how == "announcement" else ("notification", text.name)
                     for how, text in self.told
                     if how == "announcement" or text.getRole() == pyatspi.ROLE_NOTIFICATION]
        return self


def press_and_listen(control, status_bar, expected):
    """Presses control and waits for the status bar to announce expected as its new name.
    Returns the names announced."""
    return Listener(status_bar, expected).run(lambda: do_action(control, "Press")).names


def keyed_card_thrown_from_the_keyboard(window, bar):
    """Reads a card's keys from its description and types them, as a player who cannot use
    the mouse would: the card is thrown, the result is told once, in words, and the dice's
    names say the faces the result names."""
    name, description, status = KEYED_CARD
    card = atspi.find_one(window, lambda n: n.name == name and n.getRole() == pyatspi.ROLE_PUSH_BUTTON,
                          f'card "{name}"')
    check(f'card "{name}" is described as "{description}" (got "{card.description}")',
          card.description == description)
    keys = re.search(r"; keys: ([A-Z](?:, [A-Z])*)$", card.description)
    if not check("the description names the card's keys", keys is not None):
        return
    letters = [k.lower() for k in keys.group(1).split(", ")]
    main_window = os.environ["KRAVIX_MAIN_WINDOW"]

    def type_keys():
        subprocess.run(["xdotool", "windowfocus", "--sync", main_window], check=False)
        subprocess.run(["xdotool", "key", "--delay", "50"] + letters, check=False)

    heard = Listener(bar, status).run(type_keys)
    check(f'typing {" ".join(letters)} throws "{status}" (announced {heard.names})',
          status in heard.names)
    check(f"the result is told once (told {heard.told})", len(heard.told) == 1)
    if not heard.told:
        return
    how, text = heard.told[0]
    print(f"      told by {how}: \"{text}\"")
    thrown = ["Red die", "Blue die 1", "Green die 1", "Green die 2"]
    faces = {d: die_shows(window, d) for d in DICE}
    check(f"the dice left out read hidden (got {faces})",
          all(faces[d] == "hidden" for d in DICE if d not in thrown))
    words = ", ".join(f"{d.split()[0].lower()} {faces[d]}" for d in thrown)
    check(f'the result told is "{status}: {words}", as the dice read', text == f"{status}: {words}")
    check(f'the status bar still reads "{status}" (got "{status_text(bar)}")', status_text(bar) == status)


def main():
    app = atspi.find_application()
    check("the program is on the accessibility bus", app is not None)
    windows = [w for w in app if w is not None and w.name == MAIN_CAPTION]
    if not check("the main window is named by its caption", len(windows) == 1):
        return 1
    window = windows[0]

    for name in DICE:
        found = atspi.find_all(window, lambda n, name=name: (DIE_NAME.match(n.name or "")
                                                             or [None, None])[1] == name)
        check(f'die "{name}": one push button, showing, with a Press action, named with its face'
              f' (got {[f.name for f in found]})',
              len(found) == 1 and found[0].getRole() == pyatspi.ROLE_PUSH_BUTTON
              and showing(found[0]) and "Press" in action_names(found[0])
              and re.fullmatch(r"[1-6]", DIE_NAME.match(found[0].name).group(2)) is not None)

    buttons = atspi.find_all(window, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                             and n.name in CARDS)
    check(f"26 card buttons, each card once (got {len(buttons)})",
          sorted(b.name for b in buttons) == sorted(CARDS))
    check("every card button shows and has a Press action",
          all(showing(b) and "Press" in action_names(b) for b in buttons))
    for name, description in SIX_DICE_CARDS.items():
        described = [b.description for b in buttons if b.name == name]
        check(f'card "{name}" is described as "{description}" (got {described})',
              described == [description])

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
        target = (die_named(window, control) if control in DICE else
                  atspi.find_one(window, lambda n: n.name == control, f'control "{control}"'))
        announced = press_and_listen(target, bar, expected)
        check(f'pressing "{control}" announces the status "{expected}" (announced {announced})',
              expected in announced)
        check(f'the status bar then reads "{expected}" (got "{status_text(bar)}", name "{bar.name}")',
              wait_for(lambda: status_text(bar) == expected and bar.name == expected))
        shown = [d for d in DICE if showing(die_named(window, d))]
        check(f"the dice on show are {dice_shown} (got {shown})", shown == dice_shown)

    keyed_card_thrown_from_the_keyboard(window, bar)

    print(f"accessibility: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
