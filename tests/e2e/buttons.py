#!/usr/bin/python3
"""The push buttons of the running program through AT-SPI, as an assistive tool finds them:
in every application and window of the names given, the showing buttons whose names match
the pattern (a regular expression for the whole name).
  buttons.py list APP WINDOW PATTERN          prints their names, one a line
  buttons.py press APP WINDOW PATTERN [INDEX] presses one of them (default: the last); exits
                                              with 1 when there is none"""
import re
import sys

import pyatspi


def buttons(accessible, pattern, depth=0):
    if depth > 40:
        return
    for child in accessible:
        if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        if child.getRole() == pyatspi.ROLE_PUSH_BUTTON and pattern.fullmatch(child.name or ""):
            yield child
        yield from buttons(child, pattern, depth + 1)


command, application, window, name = sys.argv[1:5]
found = []
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == application:
        for top in app:
            if top is not None and top.name == window:
                found += buttons(top, re.compile(name))
if command == "list":
    for button in found:
        print(button.name)
    sys.exit(0)
index = int(sys.argv[5]) if len(sys.argv) > 5 else -1
if not -len(found) <= index < len(found):
    sys.exit(f"no button {name} [{index}] in {window}")
found[index].queryAction().doAction(0)
