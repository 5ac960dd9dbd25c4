#!/usr/bin/env bash
# What a screen reader hears, read through AT-SPI from the real program: windows by their roles,
# element buttons with their names and numbers, a series cell with its range, mode buttons with
# their groups, card fields named by their headings, practice cards that say only what they
# show, and a quiz question whose answer no object and no event gives away.
set -uo pipefail
QUORVANE_BIN=$1
here=$(dirname "$0")
. "$here/xsession.sh"
. "$here/atspi-session.sh"
. "$here/quizitems.sh"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

heard() { /usr/bin/python3 "$here/accessibles.py" quorvane 2>>"$work/atspi.log"; }
press() { press_button "$@" || fail "no button $2 in $1"; }
# Waits until a line of what is heard matches the pattern.
expect_heard() {
  for _ in $(seq 50); do heard >"$work/heard.txt" && grep -qP "$1" "$work/heard.txt" && { echo "ok: $2"; return 0; }; sleep 0.2; done
  cat "$work/heard.txt"
  fail "$2: nothing heard matches $1"
}

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$QUORVANE_BIN" >"$work/program.log" 2>&1 &
window_named '^Quorvane$' 10 >/dev/null || fail "the main window did not appear"

expect_heard $'^Quorvane\tpush button\tFe\t鉄、原子番号 26\t' "Fe with its name and number"
expect_heard $'^Quorvane\tpush button\tランタノイド\t原子番号 57～71\t' "the lanthanoid cell with its range"
expect_heard $'^Quorvane\tframe\tQuorvane\t' "the main window, a frame"
expect_heard $'^Quorvane\tpush button\t記号→名称\t暗記練習\t' "a mode button with its group"
expect_heard $'^Quorvane\tpush button\t名称→記号\t中学生用 暗記問題\t' "a quiz button with its group"

# Fe's card: its boxes are named by their headings.
press Quorvane Fe
expect_heard $'^原子について\ttext\t原子番号\t\t26$' "the atomic-number box"
expect_heard $'^原子について\ttext\t原子の記号\t\tFe$' "the symbol box"
expect_heard $'^原子について\tdialog\t原子について\t' "the card, a dialog"
xdotool key Return
for _ in $(seq 50); do heard | grep -q '^原子について' || break; sleep 0.2; done
heard | grep -q '^原子について' && fail "the card did not close"
echo "ok: back on the main window"

# A practice card says what it shows and nothing of its other face, also after a flip.
press Quorvane $'記号→名称\t暗記練習'
expect_heard $'^練習　記号→名称\tpush button\tFe\t\t' "the Fe card of the practice board"
grep -P $'^練習　記号→名称\tpush button\t[^\t]*\t[^\t]+' "$work/heard.txt" && fail "a practice card gives its other face away"
press 練習　記号→名称 Fe
expect_heard $'^練習　記号→名称\tpush button\t鉄\t\t' "the card after its flip"
expect_heard $'^練習　記号→名称\tframe\t' "the board, a frame"
press 練習　記号→名称 戻る
for _ in $(seq 50); do heard | grep -q '^練習' || break; sleep 0.2; done

# A quiz question: the box that shows it is named by its banner, and neither an object but the
# answer buttons nor any event the draw sends holds the answer.
press Quorvane $'記号→名称\t中学生用 暗記問題'
expect_heard $'^記号→名称\tframe\t' "the quiz, a frame"
/usr/bin/python3 "$here/accessibles.py" quorvane events >"$work/events.txt" 2>>"$work/atspi.log" &
listener=$!
wait_for 10 grep -q '^listening$' "$work/events.txt" || fail "no event listener"
xdotool key space
expect_heard $'^記号→名称\ttext\tこの原子の名称は何でしょう？\t\t[A-Z]' "the question box named by its banner"
question=$(grep -P $'^記号→名称\ttext\tこの原子の名称は何でしょう？\t' "$work/heard.txt" | cut -f5)
answer=$(answer_to "$question")
[ -n "$answer" ] || fail "the question $question is none of the quiz's"
wait_for 10 grep -qP "\t$(word_pattern "$question")\$" "$work/events.txt" || fail "no event told the question"
kill "$listener"
# The main window's own texts may name an element (its legend speaks of 水素); the quiz's may not.
grep -P $'^記号→名称\t' "$work/heard.txt" | grep -v -P $'^[^\t]*\tpush button\t' | grep -P "$(word_pattern "$answer")" &&
  fail "an object holds the answer $answer"
grep -v -P $'^[^\t]*\tpush button\t' "$work/events.txt" | grep -P "$(word_pattern "$answer")" && fail "an event tells the answer $answer"
echo "ok: asked $question, the answer $answer is in no object and no event but the answer buttons"
echo "1 passed, 0 failed"
