#!/usr/bin/python3
"""Presses a push button of the running program through AT-SPI, as an assistive tool does: in
the application and window named on the command line, the showing button whose name matches
the pattern (a regular expression for the whole name); of several, the one at the index given
(default: the last). Exits with 1 when there is none."""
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


application, window, name = sys.argv[1:4]
index = int(sys.argv[4]) if len(sys.argv) > 4 else -1
found = []
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == application:
        for top in app:
            if top is not None and top.name == window:
                found += buttons(top, re.compile(name))
if not found or not -len(found) <= index < len(found):
    sys.exit(f"no button {name} [{index}] in {window}")
found[index].queryAction().doAction(0)
