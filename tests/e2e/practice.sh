#!/usr/bin/env bash
# A practice board in the real program: opened by a real click, a card flipped by a real click,
# the main window beneath deaf to clicks while the board is up, a reset, and back. Each click
# goes where AT-SPI says its button lies.
set -uo pipefail
QUORVANE_BIN=$1
here=$(dirname "$0")
. "$here/xsession.sh"
. "$here/atspi-session.sh"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$QUORVANE_BIN" >"$work/program.log" 2>&1 &
main=$(window_named '^Quorvane$' 10) || fail "the main window did not appear"
board_title=練習　記号→名称

# "記号→名称" under "暗記練習" opens the full-table board, centred over the main window.
before=$(program_windows)
click_button Quorvane $'記号→名称\t暗記練習' || fail "no 記号→名称 of 暗記練習"
board=$(another_window 5 $before) || fail "no practice board opened"
read -r bx by bw bh < <(window_box "$board")
[ "$bw" -eq "$(px 11610)" ] && [ "$bh" -eq "$(px 7200)" ] || fail "board size ${bw}x$bh"
echo "ok: board opened"

fe=$(button_box "$board_title" Fe) || fail "no card Fe on the board"
wait_for 10 card_drawn $fe "$work/fe-first.png" || fail "the board was not drawn"
screenshot "$work/board.png"
expect_staircase "$work/board.png" "$bx" "$by"

# A real click on Fe turns it to its name.
click_button "$board_title" Fe || fail "no card Fe on the board"
card_turns $fe "$work/fe-first.png" || fail "Fe did not turn"
echo "ok: Fe flipped"

# Moved aside, the board leaves the main window's Fe in view; a click there opens nothing. A click
# on the board's H after it shows that the program has handled the click on Fe before.
xdotool windowmove "$board" 700 500
wait_for 5 eval '[ "$(window_box "$board" | cut -d" " -f1-2)" = "700 500" ]' || fail "the board did not move"
h=$(button_box "$board_title" H) || fail "no card H on the board"
card_picture $h "$work/h-first.png"
before=$(program_windows)
click_button Quorvane Fe || fail "no Fe on the main window"
click_button "$board_title" H || fail "no card H on the moved board"
card_turns $h "$work/h-first.png" || fail "H did not turn"
[ "$(program_windows)" = "$before" ] || fail "the main window beneath took a click"
echo "ok: main window blocked"

# "リセット" brings a fresh board, centred again, with Fe on its first face.
xdotool windowmove "$board" "$bx" "$by"
for _ in $(seq 50); do [ "$(window_box "$board" | cut -d' ' -f1-2)" = "$bx $by" ] && break; sleep 0.05; done
click_button "$board_title" リセット || fail "no リセット on the board"
for _ in $(seq 100); do xdotool getwindowname "$board" >/dev/null 2>&1 || break; sleep 0.05; done
fresh=$(another_window 5 "$main") || fail "no board after the reset"
[ "$fresh" != "$board" ] || fail "the board stayed open on reset"
[ "$(window_box "$fresh" | cut -d' ' -f1-2)" = "$bx $by" ] || fail "the fresh board is not centred"
# A new window shows what lay there before until it paints itself: wait for its first faces.
for _ in $(seq 40); do
  card_picture $fe "$work/fe-reset.png"
  [ "$(differing_pixels "$work/fe-first.png" "$work/fe-reset.png")" -lt 20 ] && break
  sleep 0.1
done
[ "$(differing_pixels "$work/fe-first.png" "$work/fe-reset.png")" -lt 20 ] || fail "Fe is not on its first face after the reset"
echo "ok: reset"

# "戻る" returns to the main window, which takes clicks again.
click_button "$board_title" 戻る || fail "no 戻る on the board"
only_left "$main" || fail "the board did not close"
before=$(program_windows)
click_button Quorvane Fe || fail "no Fe on the main window"
another_window 5 $before >/dev/null || fail "the main window takes no clicks after the board closed"
echo "ok: back"
echo "1 passed, 0 failed"
