#!/usr/bin/env bash
# What a screen reader hears, read through AT-SPI from the real program: element buttons with
# their names and numbers, a series cell with its range, card fields named by their headings,
# and practice cards that say only what they show.
set -uo pipefail
QUORVANE_BIN=$1
here=$(dirname "$0")
. "$here/xsession.sh"
. "$here/atspi-session.sh"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

heard() { /usr/bin/python3 "$here/accessibles.py" quorvane 2>>"$work/atspi.log"; }
# Waits until a line of what is heard matches the pattern.
expect_heard() {
  for _ in $(seq 50); do heard >"$work/heard.txt" && grep -qP "$1" "$work/heard.txt" && { echo "ok: $2"; return 0; }; sleep 0.2; done
  cat "$work/heard.txt"
  fail "$2: nothing heard matches $1"
}

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$QUORVANE_BIN" >"$work/program.log" 2>&1 &
main=$(window_named '^Quorvane$' 10) || fail "the main window did not appear"
read -r mx my _ mh < <(window_box "$main")
main_y=$((my + mh - $(px 7515)))

expect_heard $'^Quorvane\tpush button\tFe\t鉄、原子番号 26\t' "Fe with its name and number"
expect_heard $'^Quorvane\tpush button\tランタノイド\t原子番号 57～71\t' "the lanthanoid cell with its range"

# Fe's card: its boxes are named by their headings.
click_at "$mx" "$main_y" 4800 3120
expect_heard $'^原子について\ttext\t原子番号\t\t26$' "the atomic-number box"
expect_heard $'^原子について\ttext\t原子の記号\t\tFe$' "the symbol box"
xdotool key Return
for _ in $(seq 50); do heard | grep -q '^原子について' || break; sleep 0.2; done
heard | grep -q '^原子について' && fail "the card did not close"
echo "ok: back on the main window"

# A practice card says what it shows and nothing of its other face, also after a flip.
click_at "$mx" "$main_y" 1080 6600
expect_heard $'^練習　記号→名称\tpush button\tFe\t\t' "the Fe card of the practice board"
grep -P $'^練習　記号→名称\tpush button\t[^\t]*\t[^\t]+' "$work/heard.txt" && fail "a practice card gives its other face away"
board=$(xdotool search --onlyvisible --classname quorvane | grep -v -x "$main" | head -n 1)
read -r bx by _ _ < <(window_box "$board")
click_at "$bx" "$by" 4800 3120
expect_heard $'^練習　記号→名称\tpush button\t鉄\t\t' "the card after its flip"
echo "1 passed, 0 failed"
