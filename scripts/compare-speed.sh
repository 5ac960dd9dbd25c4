#!/usr/bin/env bash
# Times Quorvane side by side with gperiodic on one private Xvfb server, through real clicks and
# the X server's own events, and prints the table of what a pupil waits for: start until the
# first window is painted, peak memory with the main window open, a click on Fe until its
# window is painted; and, as the floor that the toolkit sets, start and memory of a Qt program
# with one label. Pass the number of rounds (7 unless told).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" xsession speed >/dev/null
QUORVANE_BIN=$top/build/bin/quorvane
. "$top/tests/e2e/xsession.sh"
command -v gperiodic >/dev/null || skip "gperiodic is not installed"
# Debian's own python3, which has python3-xlib.
/usr/bin/python3 "$top/bench/compare_speed.py" "$QUORVANE_BIN" "$top/build/bin/toolkit_floor" "${1:-7}"
