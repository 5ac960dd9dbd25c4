#!/usr/bin/python3
"""The push buttons of the running program through AT-SPI, as an assistive tool finds them:
in every application and window of the names given, the showing buttons whose names match
the pattern (a regular expression for the whole name; one with a tab in it for the name, a tab
and the description, which tells apart buttons of one caption).
  buttons.py list APP WINDOW PATTERN          prints their names, one a line
  buttons.py press APP WINDOW PATTERN [INDEX] presses one of them (default: the last)
  buttons.py where APP WINDOW PATTERN [INDEX] prints where one of them lies on the screen, as
                                              "x y width height"
Press and where exit with 1 when there is no such button after 5 seconds."""
import re
import sys
import time

import pyatspi
from gi.repository import GLib


def buttons(accessible, pattern, depth=0):
    if depth > 40:
        return
    for child in accessible:
        if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        said = child.name or ""
        if "\t" in pattern.pattern:
            said += "\t" + (child.description or "")
        if child.getRole() == pyatspi.ROLE_PUSH_BUTTON and pattern.fullmatch(said):
            yield child
        yield from buttons(child, pattern, depth + 1)


def found_buttons(application, window, pattern):
    found = []
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == application:
            for top in app:
                if top is not None and top.name == window:
                    found += buttons(top, pattern)
    return found


def press(button):
    button.queryAction().doAction(0)


def where(button):
    box = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(box.x, box.y, box.width, box.height)


command, application, window, name = sys.argv[1:5]
pattern = re.compile(name)
if command == "list":
    for button in found_buttons(application, window, pattern):
        print(button.name)
    sys.exit(0)
index = int(sys.argv[5]) if len(sys.argv) > 5 else -1
act = {"press": press, "where": where}[command]
# An action reaches the program asynchronously: right after the last press the window may still
# be changing, with the button not yet showing or its object just replaced, so look again.
deadline = time.monotonic() + 5
while True:
    found = found_buttons(application, window, pattern)
    if -len(found) <= index < len(found):
        try:
            act(found[index])
            sys.exit(0)
        except GLib.GError as error:
            print(f"retrying {name}: {error}", file=sys.stderr)
    if time.monotonic() > deadline:
        sys.exit(f"no button {name} [{index}] in {window}")
    time.sleep(0.1)
