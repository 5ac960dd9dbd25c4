#!/usr/bin/env bash
# The real program in a real X server: the splash, then the main window with its colours,
# and a second copy that is turned away while the first goes on.
set -uo pipefail
QUORVANE_BIN=$1
. "$(dirname "$0")/xsession.sh"

expect_pixel() {  # shot, client x/y in twips, colour, what
  local got
  got=$(pixel "$1" $((client_x + $(px "$2"))) $((client_y + $(px "$3"))))
  [ "${got^^}" = "$4" ] || fail "$5: expected #$4 at twips $2,$3, found #$got"
  echo "ok: $5 #$4"
}

"$QUORVANE_BIN" >"$work/first.log" 2>&1 &
first=$!

# The splash: borderless, centred, in the window colour, before the main window. It is up for
# only half a second, so the program is stopped while each look is taken.
splash_x=$(((1280 - $(px 3735)) / 2)); splash_y=$(((800 - $(px 1455)) / 2))
splash_drawn() {
  local got
  xdotool search --onlyvisible --classname quorvane >/dev/null 2>&1 || return 1
  kill -STOP "$first"
  screenshot "$work/splash.png"
  got=$(pixel "$work/splash.png" $((splash_x + $(px 240))) $((splash_y + $(px 240))))
  [ "${got^^}" = C0C0FF ] && return 0
  kill -CONT "$first"
  return 1
}
wait_for 20 splash_drawn || fail "no splash at the screen's centre"
[ "$(xdotool search --onlyvisible --classname quorvane | wc -l)" -eq 1 ] || fail "expected the splash alone"
[ -z "$(xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null)" ] || fail "the main window came before the splash"
kill -CONT "$first"
echo "ok: splash shown"

main=$(window_named '^Quorvane$' 10) || fail "the main window did not appear"
wait_for 10 main_window_drawn "$main" || fail "the main window was not drawn"
read -r win_x win_y win_w win_h < <(window_box "$main")
# The client area lies under the menu bar; the status bar fills its last 375 twips.
client_x=$win_x
client_y=$((win_y + win_h - $(px 7515)))
screenshot "$work/main.png"
[ "$win_w" -eq "$(px 11610)" ] || fail "client width $win_w"
[ "$(xdotool search --onlyvisible --classname quorvane)" = "$main" ] || fail "the splash is still open"

expect_pixel "$work/main.png" 4845 3810 C0FFC0 "solid green under Fe"
expect_pixel "$work/main.png" 7245 5490 FFC0C0 "liquid colour under Hg"
expect_pixel "$work/main.png" 5100 900 C0C0FF "window background"
expect_pixel "$work/main.png" 3300 2460 8080FF "gas swatch of the legend"
expect_staircase "$work/main.png" "$client_x" "$client_y"

# A second copy says it is already running, before any main window of its own, and ends on OK.
"$QUORVANE_BIN" >"$work/second.log" 2>&1 &
second=$!
refusal=$(window_named '^tavrel$' 10) || fail "the second copy showed no refusal"
[ "$(xdotool search --onlyvisible --name '^Quorvane$' | wc -l)" -eq 1 ] || fail "the second copy opened a main window"
xdotool windowfocus --sync "$refusal"
xdotool key Return
wait_for 5 eval '! kill -0 "$second" 2>/dev/null' || fail "the second copy did not end on OK"
wait "$second" || fail "the second copy ended with an error"
kill -0 "$first" 2>/dev/null || fail "the first copy ended too"
[ "$(xdotool search --onlyvisible --name '^Quorvane$' | head -n 1)" = "$main" ] || fail "the first copy lost its window"
echo "ok: second copy refused"

# A copy that was killed outright does not lock the next one out.
kill -9 "$first"; wait "$first" 2>/dev/null
"$QUORVANE_BIN" >"$work/third.log" 2>&1 &
third=$!
window_named '^Quorvane$' 10 >/dev/null || fail "after a crash the program could not start again"
window_named '^tavrel$' 1 >/dev/null && fail "after a crash the program thought it was still running"
echo "ok: started again after a crash"
kill "$third"; wait "$third" 2>/dev/null

# Closing the splash within its half second, as Alt+F4 asks a window manager to, goes on to the
# main window; in a second copy, to its refusal alone.
first_window() {  # process id: its first visible window, as soon as it shows
  local id
  for _ in $(seq 500); do
    id=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.01
  done
  return 1
}
"$QUORVANE_BIN" >"$work/fourth.log" 2>&1 &
fourth=$!
splash=$(first_window "$fourth") || fail "no splash"
close_request "$splash" || fail "the close request could not be sent"
main=$(window_named '^Quorvane$' 10) || fail "closing the splash left no main window"
wait_for 10 main_window_drawn "$main" || fail "the main window was not drawn after the splash closed"
[ "$(xdotool search --onlyvisible --pid "$fourth")" = "$main" ] || fail "the splash stayed beside the main window"
echo "ok: closing the splash opens the main window"
"$QUORVANE_BIN" >"$work/fifth.log" 2>&1 &
fifth=$!
splash=$(first_window "$fifth") || fail "no splash in the second copy"
close_request "$splash" || fail "the close request could not be sent"
refusal=$(window_named '^tavrel$' 10) || fail "closing the second copy's splash showed no refusal"
[ "$(xdotool search --onlyvisible --pid "$fifth")" = "$refusal" ] || fail "the refusal did not stand alone"
xdotool windowfocus --sync "$refusal"
xdotool key Return
wait_for 5 eval '! kill -0 "$fifth" 2>/dev/null' || fail "the second copy did not end on OK"
kill -0 "$fourth" 2>/dev/null || fail "the first copy ended too"
echo "ok: closing a second copy's splash leads to its refusal"
echo "1 passed, 0 failed"
