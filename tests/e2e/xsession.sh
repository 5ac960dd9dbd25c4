# Shared by the end-to-end tests: a private X server, the built program, screenshots and pixels.
# Source it; it expects QUORVANE_BIN (the built executable) to be set.

skip() { echo "SKIP: $*"; exit 77; }
fail() {
  echo "FAIL: $*"
  for log in "$work"/*.log; do [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; }; done
  exit 1
}

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  # With no job but the server, grep finds nothing and fails; the server must still be stopped.
  jobs -p | { grep -v -x "${xvfb_pid:-none}" || true; } | xargs -r kill -9 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/runtime   # a single-instance lock of our own
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_DATA_HOME=$work/data        # and a learning record of our own
export LANG=ja_JP.UTF-8
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_FONT_DPI QT_ENABLE_HIGHDPI_SCALING

# The server picks a free display itself and names it, so parallel sessions never collide; it
# must not reset when its last client leaves, or a program starting just then finds no display.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY"


# Waits up to $1 seconds for the command that follows to succeed, trying every tenth of a second.
wait_for() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Window id of the first visible window whose title matches, waiting up to $2 seconds.
window_named() {
  local pattern=$1 seconds=${2:-10} id
  for _ in $(seq $((seconds * 10))); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Window id of a visible window of the program other than the windows given, waiting up to $1
# seconds (0: looking once).
another_window() {
  local seconds=$1 id window others=()
  shift
  for window in "$@"; do others+=(-e "$window"); done
  for ((i = 0; i <= seconds * 10; i++)); do
    id=$(xdotool search --onlyvisible --classname quorvane | grep -v -x "${others[@]}" | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ "$i" -lt $((seconds * 10)) ] && sleep 0.1
  done
  return 1
}

# Waits until the program shows no window but those given, up to half a minute: long enough for
# a busy machine, so that only a window that stays fails.
only_left() {
  for _ in $(seq 300); do
    another_window 0 "$@" >/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# The program's visible windows, one id a line, sorted.
program_windows() { xdotool search --onlyvisible --classname quorvane 2>/dev/null | sort; }

# Opens the menu "ﾍﾙﾌﾟ(&H)" of the main window $1, then, once it is open, its item with the
# access key $2.
help_menu() {
  local before
  xdotool windowfocus --sync "$1"
  before=$(program_windows)
  xdotool key alt+h
  wait_for 5 eval '[ "$(program_windows)" != "$before" ]' || fail "the menu did not open"
  xdotool key "$2"
}

# Clicks a point given in twips within the client area of the main window $1, under its menu bar.
click_main() {
  local x y h
  read -r x y _ h < <(window_box "$1")
  xdotool mousemove $((x + $(px "$2") + 10)) $((y + h - $(px 7515) + $(px "$3") + 10)) click 1
}

# Whether the main window $1 is drawn: its background shows at twips 5100,900 of its client area.
main_window_drawn() {
  local x y h
  read -r x y _ h < <(window_box "$1")
  screenshot "$work/drawn.png"
  [ "$(pixel "$work/drawn.png" $((x + $(px 5100))) $((y + h - $(px 7515) + $(px 900))) | tr a-f A-F)" = C0C0FF ]
}

# "x y w h" of a window on the screen.
window_box() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '/^X=/{x=$2}/^Y=/{y=$2}/^WIDTH=/{w=$2}/^HEIGHT=/{h=$2}END{print x, y, w, h}'
}

screenshot() { import -window root "$1"; }

# The colour of one screen pixel of a screenshot as RRGGBB.
pixel() {
  convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# Twips to pixels, as the program converts them.
px() { echo $((($1 + 7) / 15)); }

# The picture of one card of a board, into $5: the card's place on the screen, "x y width height".
card_picture() {
  screenshot "$work/shot.png"
  convert "$work/shot.png" -crop "${3}x$4+$1+$2" +repage "$5"
}

differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# Whether the card at x $1, y $2, $3 wide and $4 high on the screen is drawn: its picture, left
# in $5, shows more than its face colour.
card_drawn() {
  card_picture "$@"
  [ "$(convert "$5" -format '%k' info:)" -gt 2 ]
}

# Waits until the card at x $1, y $2, $3 wide and $4 high on the screen looks other than
# picture $5.
card_turns() {
  for _ in $(seq 50); do
    card_picture "$1" "$2" "$3" "$4" "$work/turned.png"
    [ "$(differing_pixels "$5" "$work/turned.png")" -gt 50 ] && return 0
    sleep 0.1
  done
  return 1
}

# The metal/non-metal staircase, "x1 y1 x2 y2" in twips a step, on every board that has it.
staircase=("7560 720 7560 2160" "7560 2160 8400 2160" "8400 2160 8400 3000" "8400 3000 9000 3000"
           "9000 3000 9000 3840" "9000 3840 9600 3840" "9600 3840 9600 4680" "9600 4680 10200 4680"
           "10200 4680 10200 5520")

# Fails unless every step of the staircase shows its colour in a screenshot of a client area
# at $2,$3: horizontal steps at a quarter, half and three quarters of their length, vertical
# steps near both ends, where no button covers them.
expect_staircase() {
  local shot=$1 ox=$2 oy=$3 step x1 y1 x2 y2 points x y got
  for step in "${staircase[@]}"; do
    read -r x1 y1 x2 y2 <<<"$step"
    if [ "$y1" -eq "$y2" ]; then
      points="$((x1 + (x2 - x1) / 4)) $y1 $(((x1 + x2) / 2)) $y1 $((x2 - (x2 - x1) / 4)) $y1"
    else
      points="$x1 $((y1 + 45)) $x1 $((y2 - 45))"
    fi
    set -- $points
    while [ $# -gt 0 ]; do
      x=$1 y=$2; shift 2
      got=$(pixel "$shot" $((ox + $(px "$x"))) $((oy + $(px "$y"))))
      [ "${got^^}" = 8080FF ] || fail "the staircase step $step is hidden at twips $x,$y (#$got)"
    done
  done
  echo "ok: the whole staircase is in view"
}

# Asks the window $1 to close, as a window manager does for Alt+F4 or its close box: the
# WM_DELETE_WINDOW message of the ICCCM. Xvfb runs no window manager to ask.
close_request() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
from Xlib import X, display, protocol
d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
protocols, delete = d.intern_atom("WM_PROTOCOLS"), d.intern_atom("WM_DELETE_WINDOW")
window.send_event(protocol.event.ClientMessage(window=window, client_type=protocols,
                                               data=(32, [delete, X.CurrentTime, 0, 0, 0])))
d.sync()
PY
}
