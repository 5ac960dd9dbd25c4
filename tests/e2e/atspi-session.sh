# Sourced after xsession.sh: a session bus and an accessibility bus of our own, as a desktop
# with a screen reader has them, both ended with the session.
for tool in dbus-daemon /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid" || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS; DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
atspi_launcher=$!
# Ended by a plain TERM, the launcher takes its accessibility bus with it; the session's cleanup
# would kill it outright and leave that bus behind.
end_atspi_session() {
  kill "$atspi_launcher" 2>/dev/null && wait "$atspi_launcher" 2>/dev/null
  kill "$(cat "$work/bus.pid")" 2>/dev/null
  cleanup
}
trap end_atspi_session EXIT

# The program's push buttons as an assistive tool finds them (buttons.py): by the title of their
# window and a pattern for their names.
buttons_py=$(dirname "${BASH_SOURCE[0]}")/buttons.py
press_button() { /usr/bin/python3 "$buttons_py" press quorvane "$@" 2>>"$work/atspi.log"; }
# Where the button lies on the screen: "x y width height".
button_box() { /usr/bin/python3 "$buttons_py" where quorvane "$@" 2>>"$work/atspi.log"; }
# A real click of the mouse in the middle of the button, which the window system delivers as
# it would a pupil's.
click_button() {
  local x y w h
  read -r x y w h < <(button_box "$@") && [ -n "$h" ] || return 1
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}
