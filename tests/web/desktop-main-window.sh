#!/usr/bin/env bash
# Photographs the desktop program's main window, drawn, on a private X server:
# desktop-main-window.sh QUORVANE PICTURE.png. Exits 77 where the X session's tools are missing.
set -euo pipefail
QUORVANE_BIN=$1
. "$(dirname "$0")/../e2e/xsession.sh"
"$QUORVANE_BIN" >"$work/quorvane.log" 2>&1 &
main=$(window_named '^Quorvane$' 10) || fail "the main window did not appear"
wait_for 10 main_window_drawn "$main" || fail "the main window was not drawn"
import -window "$main" "$2"
