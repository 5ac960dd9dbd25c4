#!/usr/bin/env bash
# A practice board in the real program: opened by a real click, a card flipped by a real click,
# the main window beneath deaf to clicks while the board is up, a reset, and back.
set -uo pipefail
QUORVANE_BIN=$1
. "$(dirname "$0")/xsession.sh"

"$QUORVANE_BIN" >"$work/program.log" 2>&1 &
main=$(window_named '^Quorvane$' 10) || fail "the main window did not appear"
read -r mx my _ mh < <(window_box "$main")
main_y=$((my + mh - $(px 7515)))   # the client area lies under the menu bar

# "記号→名称" under "暗記練習" opens the full-table board, centred over the main window.
before=$(program_windows)
click_at "$mx" "$main_y" 1080 6600
board=$(another_window 5 $before) || fail "no practice board opened"
read -r bx by bw bh < <(window_box "$board")
[ "$bw" -eq "$(px 11610)" ] && [ "$bh" -eq "$(px 7200)" ] || fail "board size ${bw}x$bh"
echo "ok: board opened"

wait_for 10 card_drawn "$bx" "$by" 4800 3120 "$work/fe-first.png" || fail "the board was not drawn"
screenshot "$work/board.png"
expect_staircase "$work/board.png" "$bx" "$by"

# A real click on Fe turns it to its name.
click_at "$bx" "$by" 4800 3120
card_turns "$bx" "$by" 4800 3120 "$work/fe-first.png" || fail "Fe did not turn"
echo "ok: Fe flipped"

# Moved aside, the board leaves the main window's Fe in view; a click there opens nothing. A click
# on the board's H after it shows that the program has handled the click on Fe before.
xdotool windowmove "$board" 700 500
wait_for 5 eval '[ "$(window_box "$board" | cut -d" " -f1-2)" = "700 500" ]' || fail "the board did not move"
card_picture 700 500 600 600 "$work/h-first.png"
before=$(program_windows)
click_at "$mx" "$main_y" 4800 3120
click_at 700 500 600 600
card_turns 700 500 600 600 "$work/h-first.png" || fail "H did not turn"
[ "$(program_windows)" = "$before" ] || fail "the main window beneath took a click"
echo "ok: main window blocked"

# "リセット" brings a fresh board, centred again, with Fe on its first face.
xdotool windowmove "$board" "$bx" "$by"
for _ in $(seq 50); do [ "$(window_box "$board" | cut -d' ' -f1-2)" = "$bx $by" ] && break; sleep 0.05; done
click_at "$bx" "$by" 4440 6600
for _ in $(seq 100); do xdotool getwindowname "$board" >/dev/null 2>&1 || break; sleep 0.05; done
fresh=$(another_window 5 "$main") || fail "no board after the reset"
[ "$fresh" != "$board" ] || fail "the board stayed open on reset"
[ "$(window_box "$fresh" | cut -d' ' -f1-2)" = "$bx $by" ] || fail "the fresh board is not centred"
# A new window shows what lay there before until it paints itself: wait for its first faces.
for _ in $(seq 40); do
  card_picture "$bx" "$by" 4800 3120 "$work/fe-reset.png"
  [ "$(differing_pixels "$work/fe-first.png" "$work/fe-reset.png")" -lt 20 ] && break
  sleep 0.1
done
[ "$(differing_pixels "$work/fe-first.png" "$work/fe-reset.png")" -lt 20 ] || fail "Fe is not on its first face after the reset"
echo "ok: reset"

# "戻る" returns to the main window, which takes clicks again.
click_at "$bx" "$by" 5880 6600
only_left "$main" || fail "the board did not close"
before=$(program_windows)
click_at "$mx" "$main_y" 4800 3120
another_window 5 $before >/dev/null || fail "the main window takes no clicks after the board closed"
echo "ok: back"
echo "1 passed, 0 failed"
