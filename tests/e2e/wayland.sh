#!/usr/bin/env bash
# The real program under a real Wayland compositor, as a Chromebook runs Linux programs: weston
# without a screen, drawing into memory. The compositor places top-level windows itself, so the
# answer popup must be placed relative to its quiz window and a card must be its opener's child;
# it leaves title bars to the program, which must offer the same boxes as on X.
# Where windows lie is the compositor's own account of its scene; there are no input devices,
# so the program is driven through AT-SPI, as an assistive tool drives it.
set -uo pipefail
QUORVANE_BIN=$1
here=$(dirname "$0")
# For the helpers; the program does not see the X server that this starts.
. "$here/xsession.sh"
for tool in weston weston-debug weston-screenshooter dbus-daemon /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh installs it)"
done
[ "$(dpkg-query -W -f='${db:Status-Status}' qt6-wayland 2>/dev/null)" = installed ] ||
  fail "qt6-wayland is not installed (scripts/deps.sh installs it)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"

dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid" || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS; DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
launcher=$!
# Ended gently, the launcher ends the accessibility bus it started.
trap 'kill "$launcher"; wait "$launcher"; kill $(cat "$work/bus.pid") 2>/dev/null; cleanup' EXIT

# A 1024 × 600 netbook screen. --debug lets the scene and the screen be read back.
export WAYLAND_DISPLAY=quorvane-test
weston --backend=headless-backend.so --use-pixman --width=1024 --height=600 --socket="$WAYLAND_DISPLAY" \
  --debug --no-config --log="$work/weston.log" >/dev/null 2>&1 &
wait_for 10 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || fail "weston did not start"

# Every request of every client, from before the program starts.
weston-debug proto -o "$work/protocol.txt" 2>/dev/null &

env -u DISPLAY QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$QUORVANE_BIN" >"$work/program.log" 2>&1 &
programs=$!

# The windows of the copies of the program in $programs as the compositor shows them, one a
# line: role, the corners "x1 y1 x2 y2" of the window with its title bar, and the title of a
# top-level window, separated by tabs. A window that has nothing drawn yet is left out.
scene() {
  weston-debug scene-graph 2>/dev/null | awk -v pids="$programs" '
    /^\tView / {
      ours = match($0, /PID [0-9]+,/) && index(" " pids " ", " " substr($0, RSTART + 4, RLENGTH - 5) " ")
      role = $0; sub(/.*role /, "", role); sub(/,.*/, "", role)
      title = ""
      if (match($0, /window \047.*\047 of /)) title = substr($0, RSTART + 8, RLENGTH - 13)
    }
    ours && /^\t\tposition:/ {
      gsub(/[(),]|->/, " ")
      if ($4 > $2) print role "\t" $2 " " $3 " " $4 " " $5 "\t" title
    }'
}
# The corners of the program's window with this role and title, waiting up to $3 seconds (0:
# looking once).
view_of() {
  local found i
  for ((i = 0; i <= $3 * 20; i++)); do
    [ "$i" -gt 0 ] && sleep 0.05
    found=$(scene | awk -F '\t' -v role="$1" -v title="$2" '$1 == role && $3 == title { print $2; exit }')
    [ -n "$found" ] && { echo "$found"; return 0; }
  done
  return 1
}
press() { /usr/bin/python3 "$here/buttons.py" press quorvane "$@" 2>>"$work/atspi.log"; }
buttons() { /usr/bin/python3 "$here/buttons.py" list quorvane "$@" 2>>"$work/atspi.log"; }
# The boxes of the title bar that the window titled $1 draws itself, on one line.
boxes_of() { buttons "$1" '最小化|最大化|閉じる' | tr '\n' ' '; }
# Fails unless the window titled $1 shows the title-bar boxes $2 (as on X, never a maximise box)
# and, where $3 gives its client width in twips, no frame of the toolkit's around it.
expect_title_bar() {
  local got corners x1 x2
  got=$(boxes_of "$1")
  [ "$got" = "$2 " ] || fail "the title bar of $1 offers '$got' instead of '$2'"
  if [ -n "${3:-}" ]; then
    corners=$(view_of xdg_toplevel "$1" 0) || fail "$1 is not on the screen"
    read -r x1 _ x2 _ <<<"$corners"
    [ $((x2 - x1)) -eq $(($(px "$3") + 2)) ] || fail "$1 is $((x2 - x1)) pixels wide: a frame around its own"
  fi
  echo "ok: $1 shows the title-bar boxes $2"
}

main=$(view_of xdg_toplevel Quorvane 10) || fail "the main window did not appear"
echo "ok: the main window at $main"
expect_title_bar Quorvane "最小化 閉じる"

# A second copy shows its refusal in a message box, which also draws the program's title bar,
# and ends on OK.
env -u DISPLAY QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$QUORVANE_BIN" >"$work/second.log" 2>&1 &
second=$!
programs+=" $second"
view_of xdg_toplevel tavrel 10 >/dev/null || fail "the second copy showed no refusal"
expect_title_bar tavrel 閉じる
press tavrel OK || fail "the refusal's OK was not found"
wait_for 5 eval '! kill -0 "$second" 2>/dev/null' || fail "the second copy did not end on OK"

# The junior-high quiz, symbol to name: the last of the three mode buttons of that caption.
press Quorvane '.*記号→名称.*' || fail "the quiz button was not found"
quiz=$(view_of xdg_toplevel 記号→名称 10) || fail "the quiz window did not appear"
expect_title_bar 記号→名称 閉じる 11145
press 記号→名称 スタート || fail "スタート was not found"

# Answers in turn until one is wrong; a right one covers the answers until スタート again. Each
# popup must lie centred over the quiz window; the wrong one is also looked at on the screen.
read -r qx1 qy1 qx2 qy2 <<<"$quiz"
centred_over_quiz() {
  local x1 y1 x2 y2
  read -r x1 y1 x2 y2 <<<"$1"
  [ "$x1" -ge "$qx1" ] && [ "$y1" -ge "$qy1" ] && [ "$x2" -le "$qx2" ] && [ "$y2" -le "$qy2" ] &&
    [ $(((x1 + x2) - (qx1 + qx2))) -ge -4 ] && [ $(((x1 + x2) - (qx1 + qx2))) -le 4 ] &&
    [ $(((y1 + y2) - (qy1 + qy2))) -ge -4 ] && [ $(((y1 + y2) - (qy1 + qy2))) -le 4 ]
}
mapfile -t answers < <(buttons 記号→名称 '.*' | grep -v -x -e スタート -e 戻る -e 閉じる)
[ "${#answers[@]}" -eq 17 ] || fail "expected 17 answer buttons, found ${#answers[@]}: ${answers[*]}"
mkdir "$work/shots"
wrong_seen=
for answer in "${answers[@]}"; do
  press 記号→名称 "$answer" || fail "the answer $answer was not found"
  popup=$(view_of xdg_popup "" 3) || fail "answering $answer showed no popup"
  centred_over_quiz "$popup" || fail "the popup at $popup is not centred over the quiz window at $quiz"
  rm -f "$work/shots"/*.png
  (cd "$work/shots" && weston-screenshooter >/dev/null 2>&1)
  read -r x1 y1 x2 y2 <<<"$popup"
  colour=$(pixel "$(ls "$work/shots"/*.png)" $((x1 + 8)) $(((y1 + y2) / 2)))
  wait_for 5 eval '! view_of xdg_popup "" 0 >/dev/null' || fail "the popup did not close"
  [ "${colour^^}" = 8080FF ] && { wrong_seen=$popup; break; }
  # After a right answer スタート is back; after a wrong one that went before it was seen, it is not.
  press 記号→名称 スタート
done
[ -n "$wrong_seen" ] || fail "no wrong popup was seen on the screen"
echo "ok: the wrong popup at $wrong_seen lies centred over the quiz window at $quiz"

# Windows that the compositor places itself are children of their opener, so that a compositor
# that places a child over its parent can: the quiz window and a card are children of the main
# window in the requests the compositor received.
toplevel_titled() {  # the xdg_toplevel object that was given this title
  grep -oP "xdg_toplevel@\d+(?=\.set_title\(\"$1\"\))" "$work/protocol.txt" | tail -n 1
}
press 記号→名称 戻る || fail "戻る was not found"
press Quorvane Fe || fail "the Fe button was not found"
view_of xdg_toplevel 原子について 10 >/dev/null || fail "Fe's card did not appear"
expect_title_bar 原子について 閉じる 11415
main_toplevel=$(toplevel_titled Quorvane)
[ -n "$main_toplevel" ] || fail "the main window's title was not in the protocol log"
for child in 記号→名称 原子について; do
  toplevel=$(toplevel_titled "$child")
  [ -n "$toplevel" ] || fail "the title of $child was not in the protocol log"
  grep -qF "$toplevel.set_parent($main_toplevel)" "$work/protocol.txt" ||
    fail "$child ($toplevel) is not a child of the main window ($main_toplevel)"
  echo "ok: $child is a child of the main window"
done
# The card's own close box closes it, as the window manager's does elsewhere.
press 原子について 閉じる || fail "the card's close box was not found"
wait_for 5 eval '! view_of xdg_toplevel 原子について 0 >/dev/null' || fail "the close box left the card open"
echo "ok: the card's close box closes it"
echo "1 passed, 0 failed"
