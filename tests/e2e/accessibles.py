#!/usr/bin/python3
"""What a screen reader finds in the running program named on the command line.

accessibles.py APP: every showing object, one a line:
window<TAB>role<TAB>name<TAB>description<TAB>text; window is the title of the window that holds it.

accessibles.py APP events: every event the program sends, one a line as it comes, until killed:
type<TAB>role<TAB>name<TAB>description<TAB>text<TAB>data, what the event carries and what its
object reads then; "listening" comes first, once the listener is in place."""
import sys

import pyatspi


def text_of(accessible):
    try:
        text = accessible.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


def line(fields):
    return "\t".join(fields).replace("\n", " ")


def walk(accessible, window, depth=0):
    if depth > 40:
        return
    for child in accessible:
        if child is None:
            continue
        states = child.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            continue
        title = window if depth else (child.name or "")
        print(line([title, child.getRoleName(), child.name or "", child.description or "", text_of(child)]))
        walk(child, title, depth + 1)


def report(event):
    try:
        if event.host_application is None or event.host_application.name != sys.argv[1]:
            return
        source = event.source
        fields = [source.getRoleName(), source.name or "", source.description or "", text_of(source)]
    except Exception:  # the object is gone by now: what the event carries is all there is
        fields = ["", "", "", ""]
    data = event.any_data if isinstance(event.any_data, str) else ""
    print(line([event.type] + fields + [data]), flush=True)


if sys.argv[2:] == ["events"]:
    pyatspi.Registry.registerEventListener(report, "object", "window")
    print("listening", flush=True)
    pyatspi.Registry.start()
    sys.exit()

desktop = pyatspi.Registry.getDesktop(0)
for app in desktop:
    if app is not None and app.name == sys.argv[1]:
        walk(app, "")
        break
else:
    sys.exit("no application named " + sys.argv[1])
