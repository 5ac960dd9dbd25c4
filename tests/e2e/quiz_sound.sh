#!/usr/bin/env bash
# The quiz in the real program, heard through a private sound server: with "サウンドあり" ticked
# a right answer sounds, with the box cleared by a click nothing does, and "戻る" stops a sound
# that is still playing. A server that stalls or ends costs silence and nothing else: popups
# close on time, and the next answer once it is back is heard. With no sound server the quiz
# goes on silently and the program ends cleanly.
set -uo pipefail
QUORVANE_BIN=$1
here=$(dirname "$0")
. "$here/xsession.sh"
. "$here/atspi-session.sh"
. "$here/quizitems.sh"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
for tool in pulseaudio pactl parec python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh installs it)"
done

# A sound server of our own with one null sink; what reaches the sink is recorded from its
# monitor. As root it must be told to stay a plain per-session server.
pulse=$work/pulse
mkdir -m 700 "$pulse"
export PULSE_RUNTIME_PATH=$pulse PULSE_STATE_PATH=$pulse XDG_CONFIG_HOME=$work/config
export PULSE_SERVER=unix:$pulse/native
start_sound_server() {
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no --log-target=stderr \
    -L "module-native-protocol-unix socket=$pulse/native auth-anonymous=1" \
    -L "module-null-sink sink_name=quiz" >>"$work/pulseaudio.log" 2>&1 &
  pulse_pid=$!
  wait_for 30 eval 'pactl info >/dev/null 2>&1' || fail "the sound server did not start"
  pactl set-default-sink quiz
}
start_sound_server

recording= recorded=
record() {  # file: records from when the data starts flowing until stop_recording
  # Emptied before the recorder starts: its own redirection runs in the background, and the
  # wait below would find the last recording still in the file.
  : >"$1"
  parec -d quiz.monitor --raw --format=s16le --rate=44100 --channels=1 --latency-msec=50 >>"$1" 2>>"$work/parec.log" &
  recording=$! recorded=$1
  wait_for 30 test -s "$1" || fail "the recorder got nothing from the sound server"
}
recorded_at_least() { [ "$(stat -c %s "$recorded")" -ge "$1" ]; }
# Stops the recording once it holds $1 seconds (0.2 unless given) more of the sink's own time,
# and half a second at least: the sink plays in real time even when the recorder is held back.
# parec writes out what it has when interrupted, not when terminated.
stop_recording() {
  local until
  until=$(($(stat -c %s "$recorded") + $(awk -v s="${1:-0.2}" 'BEGIN { printf "%d", s * 88200 }')))
  [ "$until" -ge 44100 ] || until=44100
  wait_for 60 recorded_at_least "$until" || fail "the recorder stopped getting data"
  kill -INT "$recording"
  wait_for 30 eval '! kill -0 "$recording" 2>/dev/null'
  kill -9 "$recording" 2>/dev/null
  wait "$recording" 2>/dev/null
}
# Whether the sound server plays a sound now.
quiet() { [ -z "$(pactl list short sink-inputs 2>/dev/null)" ]; }
# Stops the recording once an answer's sound is in it and has been played to its end; a
# program that plays nothing is heard as silence once a generous wait has passed.
stop_recording_once_heard() {
  wait_for 30 eval '[ "$(peak "$recorded")" -gt 1000 ]' && wait_for 30 quiet
  stop_recording
}
# The loudest sample of a recording, 0 to 32767.
peak() {
  python3 -c 'import array, sys; a = array.array("h", open(sys.argv[1], "rb").read()); print(max(map(abs, a), default=0))' "$1"
}
# At least half a second of sound: 44100 samples of two bytes.
long_enough() { [ "$(stat -c %s "$1")" -ge 44100 ] || fail "$2: the recording is too short ($(stat -c %s "$1") bytes)"; }
expect_sound() {
  local p; p=$(peak "$1")
  long_enough "$1" "$2"
  [ "$p" -gt 1000 ] || fail "$2: the recording is silent (peak $p)"
  echo "ok: $2 (peak $p)"
}
expect_silence() {
  local p; p=$(peak "$1")
  long_enough "$1" "$2"
  [ "$p" -lt 100 ] || fail "$2: something sounded (peak $p)"
  echo "ok: $2"
}

program=
start_program() {  # executable
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" >"$work/program.log" 2>&1 &
  program=$!
  main=$(window_named '^Quorvane$' 30) || fail "the main window did not appear"
  wait_for 30 main_window_drawn "$main" || fail "the main window was not drawn"
}
stop_program() { kill "$program"; wait "$program" 2>/dev/null; }

# A real click on a button of the quiz window.
click_quiz() { click_button "$quiz_title" "$1" || fail "no button $1 in $quiz_title"; }
# Clicks answer button $1, which carries the answer to that quiz item: its name in 記号→名称, its
# symbol in 名称→記号.
answer_button() {
  local symbol name answer
  read -r symbol name <<<"${quiz_items[$1 - 1]}"
  answer=$symbol
  [ "$quiz_title" = 記号→名称 ] && answer=$name
  click_button "$quiz_title" "$answer"
}

# Opens the junior-high quiz whose window is titled $1 from its mode button on the main window.
open_quiz() {
  quiz_title=$1
  click_button Quorvane "$1"$'\t中学生用 暗記問題' || fail "no mode button $1"
  quiz=$(another_window 30 "$main") || fail "the quiz window did not open"
  wait_for 30 eval '[ "$(window_box "$quiz" | cut -d" " -f3)" -eq "$(px 11145)" ]' ||
    fail "the quiz window is $(window_box "$quiz" | cut -d' ' -f3) pixels wide"
  read -r quiz_x quiz_y _ _ < <(window_box "$quiz")
}
# Clicks "スタート" and waits until the answers are uncovered.
start_question() {
  click_quiz スタート
  wait_for 30 eval '! waiting' || fail "スタート did not uncover the answers"
}

# Runs the command given and waits for a popup: its colour names it right or wrong; "gone" when
# it went before it could be seen, "none" when none came.
popup_comes_after() {
  local id
  "$@" || { echo none; return; }
  id=$(another_window 30 "$main" "$quiz") || { echo none; return; }
  for _ in $(seq 300); do
    import -window "$id" "$work/popup.png" 2>/dev/null || { echo gone; return; }
    case "$(pixel "$work/popup.png" 8 $(($(px 1695) / 2)))" in
      [Ff][Ff]8080) echo right; return ;;
      8080[Ff][Ff]) echo wrong; return ;;
    esac
    sleep 0.1  # not painted yet
  done
  echo "unknown colour"
}
# Answers with the first button: its popup, and nothing else, must come.
expect_popup() {
  local shown
  shown=$(popup_comes_after answer_button 1)
  case "$shown" in right | wrong | gone) ;; *) fail "$1 showed no popup ($shown)" ;; esac
}
# Whether the quiz waits for "スタート" again, as after a right answer: the button's face
# instead of the window's colour just left of the answers.
waiting() {
  import -window "$quiz" "$work/quiz.png"
  [ "$(pixel "$work/quiz.png" "$(px 4740)" "$(px 2350)")" != C0C0FF ]
}
popup_goes() { only_left "$main" "$quiz" || fail "the popup did not close"; }
# After a right answer whose popup has gone the answers are covered again, painted a while later
# on a busy machine.
settles_after() { [ "$1" != right ] || wait_for 30 waiting; }

# The shipped sounds, beside the program as the build put them.
for wave in atari.wav hazure.wav; do
  [ -f "$(dirname "$QUORVANE_BIN")/$wave" ] || fail "$wave is not beside the program"
done
start_program "$QUORVANE_BIN"
open_quiz 記号→名称
start_question
# The question is drawn from the clock: answer until one is right, which covers the answers
# again.
right=""
for n in $(seq 17); do
  shown=$(popup_comes_after answer_button "$n")
  [ "$shown" = none ] && fail "answer $n showed no popup"
  popup_goes
  settles_after "$shown"
  if waiting; then
    [ "$shown" = wrong ] && fail "the wrong popup came for the right answer $n"
    right=$n
    break
  fi
  [ "$shown" = right ] && fail "the right popup came for the wrong answer $n"
done
[ -n "$right" ] || fail "no answer was right"
# Covered again, the answers take no key; スタート has the keyboard, and Enter draws the next
# question. This time the recorder listens to each answer until the right one.
timeout 30 xdotool windowfocus --sync "$quiz"
xdotool key Return
wait_for 30 eval '! waiting' || fail "Enter after a right answer did not draw the next question"
for n in $(seq 17); do
  # Each recording starts once the sound of the answer before has ended.
  wait_for 30 quiet || fail "the sound of answer $((n - 1)) did not end"
  record "$work/answer.raw"
  shown=$(popup_comes_after answer_button "$n")
  popup_goes
  stop_recording_once_heard
  settles_after "$shown"
  waiting && break
done
waiting || fail "no answer to the second question was right"
expect_sound "$work/answer.raw" "a right answer with the box ticked is heard"

# A real click clears the box; the next popup is silent. A check box is no push button to
# buttons.py: the click goes to the box's place in the quiz window's client area.
xdotool mousemove $((quiz_x + $(px 2400) + 8)) $((quiz_y + $(px 4200) + 8)) click 1
start_question
record "$work/silent.raw"
expect_popup "the answer with the box cleared"
popup_goes
stop_recording 0.5
expect_silence "$work/silent.raw" "with the box cleared the popup is silent"
stop_program

# 戻る during a sound: a copy of the program with sounds of 45 s, as long as it plays, beside it.
app=$work/app
mkdir -p "$app/sound"
cp "$QUORVANE_BIN" "$(dirname "$QUORVANE_BIN")/data.csv" "$app/"
cp "$(dirname "$QUORVANE_BIN")/sound/quorvane-sound.so" "$app/sound/"
python3 - "$app" <<'PY'
import array, math, sys, wave
for name in ("atari.wav", "hazure.wav"):
    with wave.open(f"{sys.argv[1]}/{name}", "wb") as out:
        out.setnchannels(1); out.setsampwidth(2); out.setframerate(44100)
        second = array.array("h", (int(9000 * math.sin(2 * math.pi * 440 * i / 44100)) for i in range(44100)))
        out.writeframes(second.tobytes() * 45)
PY
start_program "$app/quorvane"
open_quiz 名称→記号
start_question
expect_popup "the answer"
popup_goes
record "$work/playing.raw"
stop_recording 0.5
expect_sound "$work/playing.raw" "the long sound plays on after its popup"
click_quiz 戻る
only_left "$main" || fail "戻る left the quiz window open"
# Well before the sound would end by itself.
wait_for 20 quiet || fail "戻る did not stop the sound"
record "$work/stopped.raw"
stop_recording 1
expect_silence "$work/stopped.raw" "戻る stopped the sound"
stop_program

# Answers with the next answer button, and draws a new question after a right answer. A popup
# must come and go, however long that takes on a busy machine: while the sound server is stopped
# a program that waited for it would never close it. The command given, if any, runs while it is up.
next=1
answer_next() {
  local what=$1 started shown
  shift
  started=$(date +%s%N)
  shown=$(popup_comes_after answer_button "$next")
  case "$shown" in right | wrong | gone) ;; *) fail "$what showed no popup ($shown)" ;; esac
  "$@"
  only_left "$main" "$quiz" || fail "$what: the popup did not close"
  echo "ok: $what: the $shown popup was gone $((($(date +%s%N) - started) / 1000000)) ms after the click"
  settles_after "$shown"
  if waiting; then
    start_question
    next=1
  else
    next=$((next + 1))
  fi
}

# A stalled sound server costs silence and nothing else: while it is stopped every popup closes
# on time and the program goes on answering; what it held up is not played once it goes on
# (the recorder, connected before, hears everything from then on), and the next answer is heard.
start_program "$QUORVANE_BIN"
open_quiz 記号→名称
start_question
answer_next "with the sound server running, an answer"
# That answer's sound may still be playing once its popup has gone: the recording starts after it.
wait_for 30 quiet || fail "the first answer's sound did not end"
record "$work/stalled.raw"
kill -STOP "$pulse_pid"
answer_next "with the sound server stopped, an answer"
answer_next "with the sound server still stopped, the next answer"
kill -CONT "$pulse_pid"
# A second of the sink's time once the server answers again, for anything held up to be played.
wait_for 30 eval 'pactl info >/dev/null 2>&1' || fail "the sound server did not go on"
stop_recording 1
expect_silence "$work/stalled.raw" "the sounds that the stopped server held up are not played late"
record "$work/resumed.raw"
answer_next "once the sound server goes on, an answer"
stop_recording_once_heard
expect_sound "$work/resumed.raw" "once the sound server goes on the next answer is heard"

# The sound server ends while a popup is up and another one starts in its place: the next
# answer is heard without the program being started again.
server_ends() {
  kill -KILL "$pulse_pid"
  wait "$pulse_pid" 2>/dev/null
}
answer_next "an answer whose sound server ends" server_ends
start_sound_server
record "$work/restarted.raw"
answer_next "with a new sound server, an answer"
stop_recording_once_heard
expect_sound "$work/restarted.raw" "with a new sound server the next answer is heard"
stop_program

# No sound server at all: the popups still come and go, nothing says so, and the program ends
# cleanly through its exit menu.
PULSE_SERVER=unix:$work/nowhere start_program "$QUORVANE_BIN"
open_quiz 記号→名称
start_question
expect_popup "without a sound server the answer"
popup_goes
click_quiz 戻る
only_left "$main" || fail "戻る left the quiz window open"
timeout 30 xdotool windowfocus --sync "$main"
xdotool key alt+f
another_window 30 "$main" >/dev/null || fail "the file menu did not open"
xdotool key x
question=$(another_window 30 "$main") || fail "the exit menu asked nothing"
timeout 30 xdotool windowfocus --sync "$question"
xdotool key Return  # はい
for _ in $(seq 300); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
kill -0 "$program" 2>/dev/null && fail "the program did not end"
wait "$program" || fail "without a sound server the program ended with status $?"
echo "ok: without a sound server the popups came and went and the program ended cleanly"
kill "$pulse_pid"
wait "$pulse_pid" 2>/dev/null
echo "14 passed, 0 failed"
