#!/usr/bin/env bash
# Runs a window test on a private X server with an accessibility bus, where the toolkit's
# accessibility is live as under a screen reader, so that the test sees every accessibility
# event the program sends.
set -uo pipefail
test_binary=$1
shift
. "$(dirname "$0")/xsession.sh"
. "$(dirname "$0")/atspi-session.sh"
QT_QPA_PLATFORM=xcb "$test_binary" "$@"
