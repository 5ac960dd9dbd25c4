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
