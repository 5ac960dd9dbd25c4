#!/usr/bin/env bash
# What a blind pupil hears: a real screen reader (Orca) runs over the real program, and
# speech-dispatcher writes down every utterance instead of speaking it. Real keys go to the
# program; each case names the words that must be heard and those that must not, the quiz's
# answer above all.
set -uo pipefail
QUORVANE_BIN=$1
here=$(dirname "$0")
. "$here/xsession.sh"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
for tool in orca speech-dispatcher; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -x /usr/lib/speech-dispatcher-modules/sd_generic ] || skip "speech-dispatcher's generic module is not installed"
# Settings of our own: Orca turns accessibility on through the accessibility bus's launcher.
export XDG_CONFIG_HOME=$work/config HOME=$work/home GSETTINGS_BACKEND=memory
. "$here/atspi-session.sh"

# Speech-dispatcher with one output module, which appends each utterance to a file as a line.
# Orca starts it on its own and finds its configuration here.
spoken=$work/spoken.txt
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$HOME" "$work/orca"
: >"$spoken"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
AddModule "recorder" "sd_generic" "recorder.conf"
DefaultModule recorder
AudioOutputMethod "libao"
EOF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/recorder.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$spoken"
AddVoice "en" "MALE1" "en"
AddVoice "ja" "FEMALE1" "ja"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ja" "ja" "utf-8"
EOF
# The module opens a sound device that it never plays on: libao's null driver.
echo default_driver=null >"$HOME/.libao"
# No braille display and no echo of the keys pressed: only what the program makes it say.
cat >"$work/orca/user-settings.conf" <<EOF
{"general": {}, "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"], "enableBraille": false, "enableKeyEcho": false}}}
EOF
# Orca started speech-dispatcher as a daemon of its own, which ends its output module with it.
end_speech() {
  local pid
  pid=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null) && kill "$pid" 2>/dev/null
  end_atspi_session
}
trap end_speech EXIT

# Debian does not generate the Japanese locale unless asked to, and speech-dispatcher refuses a
# locale that the C library lacks: Orca speaks English; the program keeps its Japanese.
LANG=C.UTF-8 LC_ALL=C.UTF-8 orca --replace -u "$work/orca" >"$work/orca.log" 2>&1 &
wait_for 30 grep -q . "$spoken" || fail "Orca never spoke"

# Waits until what is spoken stops growing for a second, up to $1 seconds.
speech_settles() {
  local size=-1 still=0
  for _ in $(seq $(($1 * 10))); do
    if [ "$(stat -c %s "$spoken")" -eq "$size" ]; then
      still=$((still + 1))
      [ "$still" -ge 10 ] && return 0
    else
      size=$(stat -c %s "$spoken") still=0
    fi
    sleep 0.1
  done
  return 1
}

. "$here/quizitems.sh"
# The question the quiz asks now, as its question box reads through AT-SPI.
asked() {
  /usr/bin/python3 "$here/accessibles.py" quorvane 2>>"$work/atspi.log" |
    awk -F'\t' '$2 == "text" && $3 ~ /^この原子の/ {print $5}'
}

# Each case, its fields parted by "#": the button of the main window that opens the window, as
# buttons.py finds it (its name, and a tab and its group where captions repeat), or "main"; the
# keys pressed there, and what is heard after the last of them: the patterns that must be heard
# (";" between them) and those that must not. "the question" stands for the quiz's question asked
# then, "the answer" for its answer.
tab=$'\t'
cases=(
  "記号→名称${tab}中学生用 暗記問題#space#この原子の名称は何でしょう;the question#the answer"
  "名称→記号${tab}中学生用 暗記問題#space#この原子の記号は何でしょう;the question#the answer"
  "名称→記号${tab}中学生用 暗記問題#space Tab#H push button#"
  "記号→名称${tab}中学生用 暗記問題#space Tab space#^alert (正解|残念)#times;white circle"
  "記号→名称${tab}暗記練習#Tab space#^(notification )?水素\\.?\$#"
  "記号→名称${tab}暗記練習#Tab space space#^(notification )?H\\.?\$#"
  "Fe#Tab Tab Tab Tab Tab#英語名;Iron#Iro(?!n);selected"
  "Fe#Tab Tab Tab Tab Tab Tab Tab Tab#原子量;55\\.845#55\\.84(?!5);selected"
  "main#$(printf 'shift+Tab %.0s' {1..7})#名称 right arrow 記号 push button;中学生用 暗記問題#"
  "main#$(printf 'shift+Tab %.0s' {1..11})#名称 right arrow 記号 push button;暗記練習#中学生用"
  "main#alt+f x#終了しますか#"
)

# A pattern as a case gives it, with the quiz's question or answer put in.
pattern_for() {
  case $1 in
    "the question") word_pattern "$(asked)" ;;
    "the answer") word_pattern "$(answer_to "$(asked)")" ;;
    *) echo "$1" ;;
  esac
}

has_keyboard() {
  [ "$(xdotool getwindowfocus)" = "$1" ]
}

passed=0
for case in "${cases[@]}"; do
  IFS='#' read -r opener keys heard unheard <<<"$case"
  : >"$spoken"
  "$QUORVANE_BIN" >"$work/program.log" 2>&1 &
  program=$!
  main=$(window_named '^Quorvane$' 10) || fail "the main window did not appear"
  wait_for 10 main_window_drawn "$main" || fail "the main window was not drawn"
  xdotool windowfocus --sync "$main"
  # Keys pressed before Orca has announced the window can go nowhere.
  wait_for 10 grep -q 'frame' "$spoken" || fail "the main window was not announced"
  speech_settles 10 || fail "the main window's speech went on"
  window=$main
  if [ "$opener" != main ]; then
    : >"$spoken"
    press_button Quorvane "$opener" || fail "no button $opener"
    window=$(another_window 10 "$main") || fail "$opener opened no window"
    # Keys go where the keyboard is: the new window must have taken it first.
    wait_for 10 has_keyboard "$window" || fail "$opener: the new window did not take the keyboard"
    wait_for 10 test -s "$spoken" || fail "$opener: the new window was not announced"
    speech_settles 10 || fail "the new window's speech went on"
  fi
  title=$(xdotool getwindowname "$window")
  # Each key once the speech that the one before brought has ended, as a listening pupil
  # presses them.
  for key in $keys; do
    : >"$spoken"
    # A modifier held a moment before its key, as fingers press them: a chord sent at once
    # could reach the program before the modifier did.
    if [[ $key == *+* ]]; then
      xdotool keydown "${key%%+*}" sleep 0.1 key "${key#*+}" sleep 0.1 keyup "${key%%+*}"
    else
      xdotool key "$key"
    fi
    # Generous: under load the screen reader may answer for a key only once a bus call has timed out.
    wait_for 40 test -s "$spoken" || fail "$title: nothing was said after $key"
    speech_settles 10 || fail "$title: the speech after $key went on"
  done
  label="$title, $keys"
  IFS=';' read -ra must <<<"$heard"
  for wanted in "${must[@]}"; do
    pattern=$(pattern_for "$wanted")
    [ -n "$pattern" ] || fail "$label: no quiz question is asked"
    wait_for 10 grep -qP "$pattern" "$spoken" || { cat "$spoken"; fail "$label: nothing heard matches $pattern"; }
  done
  speech_settles 10 || fail "$label: the speech went on"
  IFS=';' read -ra mustnot <<<"$unheard"
  for unwanted in "${mustnot[@]}"; do
    pattern=$(pattern_for "$unwanted")
    [ -n "$pattern" ] || fail "$label: no quiz question is asked"
    if grep -qP "$pattern" "$spoken"; then cat "$spoken"; fail "$label: heard $pattern"; fi
  done
  echo "ok: $label: heard ${heard//;/, }${unheard:+, not ${unheard//;/, }}"
  passed=$((passed + 1))
  kill "$program" && wait "$program" 2>/dev/null
done
echo "$passed passed, 0 failed"
