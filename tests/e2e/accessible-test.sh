#!/usr/bin/env bash
# Runs a window test on a private X server with an accessibility bus, where the toolkit's
# accessibility is live as under a screen reader, so that the test sees every accessibility
# event the program sends.
set -uo pipefail
test_binary=$1
shift
. "$(dirname "$0")/xsession.sh"
. "$(dirname "$0")/atspi-session.sh"
# The toolkit turns its accessibility on when the desktop's settings say so, as a screen reader
# leaves them; a fresh account has no such setting, so it is turned on here.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$test_binary" "$@"
