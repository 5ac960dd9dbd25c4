#!/usr/bin/env bash
# Photographs the program in a private X server for the README: the main window
# (docs/main-window.png), a practice board with a few cards turned (docs/practice-board.png),
# a quiz window with a question drawn (docs/quiz.png) and the learning record of three weeks of
# made-up answers (docs/record.png); and the site's page with the main window in headless
# Chromium (docs/site.png).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" xsession >/dev/null
QUORVANE_BIN=$top/build/bin/quorvane
. "$top/tests/e2e/xsession.sh"
# Three weeks of a pupil's answers, the same every time: hydrogen to calcium mostly right, the
# metals further on less often. They go in through the learning record itself.
python3 - <<'PY' | "$top/build/bin/fill_record" "$XDG_DATA_HOME/quorvane"
import datetime, random
elements = [1, 6, 7, 8, 11, 12, 16, 17, 19, 20, 26, 28, 29, 30, 47, 80, 82]
rng = random.Random(7)
today = datetime.datetime.now(datetime.timezone.utc).replace(hour=1, minute=0, second=0, microsecond=0)
for days_ago in range(20, -1, -1):
    if rng.random() < 0.3:
        continue
    for n in range(rng.randint(4, 14)):
        asked = rng.choice(elements[:14] if rng.random() < 0.7 else elements)
        right = rng.random() < (0.9 if asked <= 20 else 0.45)
        chosen = asked if right else rng.choice([e for e in elements if e != asked])
        when = today - datetime.timedelta(days=days_ago) + datetime.timedelta(minutes=n)
        print(when.strftime("%Y-%m-%dT%H:%M:%S.000Z"), rng.choice(["symbol-name", "name-symbol"]), asked, chosen)
PY
"$QUORVANE_BIN" >/dev/null 2>&1 &
main=$(window_named '^Quorvane$' 10) || fail "the main window did not appear"
wait_for 10 main_window_drawn "$main" || fail "the main window was not drawn"
import -window "$main" "$top/docs/main-window.png"
echo "wrote docs/main-window.png"

# "名称→記号" under "暗記練習", then Fe, Ni and Og turned to their symbols.
read -r x y _ h < <(window_box "$main")
client_y=$((y + h - $(px 7515)))
xdotool mousemove $((x + $(px 2400) + 10)) $((client_y + $(px 6600) + 10)) click 1
board=$(another_window 5 "$main") || fail "the practice board did not open"
read -r bx by _ _ < <(window_box "$board")
# Where the card at twips $1,$2 of the board lies on the screen.
card_at() { echo $((bx + $(px "$1"))) $((by + $(px "$2"))) "$(px 615)" "$(px 615)"; }
wait_for 10 card_drawn $(card_at 4800 3120) "$work/card.png" || fail "the practice board was not drawn"
for cell in "4800 3120" "6000 3120" "10800 5640"; do
  set -- $cell
  card_picture $(card_at "$1" "$2") "$work/card.png"
  xdotool mousemove $((bx + $(px "$1") + 20)) $((by + $(px "$2") + 20)) click 1
  card_turns $(card_at "$1" "$2") "$work/card.png" || fail "the card at $cell did not turn"
done
xdotool mousemove $((bx + 10)) $((by + 10))
import -window "$board" "$top/docs/practice-board.png"
echo "wrote docs/practice-board.png"
xdotool mousemove $((bx + $(px 5880) + 20)) $((by + $(px 6600) + 10)) click 1  # 戻る
only_left "$main" || fail "the practice board did not close"

# "記号→名称" under "暗記問題" (Command89), then "スタート" in the quiz window.
click_main "$main" 8760 6600
quiz=$(another_window 5 "$main") || fail "the quiz window did not open"
wait_for 10 eval '[ "$(window_box "$quiz" | cut -d" " -f3)" -eq "$(px 11145)" ]' || fail "the quiz window kept another size"
read -r x y _ _ < <(window_box "$quiz")
xdotool mousemove $((x + $(px 4680) + 20)) $((y + $(px 2160) + 10)) click 1
# The question is drawn with the answers, once the start button no longer covers them.
uncovered() {
  import -window "$quiz" "$work/quiz.png"
  [ "$(pixel "$work/quiz.png" "$(px 4740)" "$(px 2350)" | tr a-f A-F)" = C0C0FF ]
}
wait_for 10 uncovered || fail "スタート did not uncover the answers"
import -window "$quiz" "$top/docs/quiz.png"
echo "wrote docs/quiz.png"
xdotool mousemove $((x + $(px 600) + 20)) $((y + $(px 4200) + 10)) click 1  # 戻る
only_left "$main" || fail "the quiz window did not close"

# 「学習の記録」 from the file menu, by its access keys.
timeout 5 xdotool windowfocus --sync "$main"
xdotool key alt+f
another_window 5 "$main" >/dev/null || fail "the file menu did not open"
xdotool key r
record=$(another_window 5 "$main") || fail "the record window did not open"
# The window reads the record once it is up: shown once H's cell has a grade's colour.
graded() {
  import -window "$record" "$work/record.png"
  case "$(pixel "$work/record.png" "$(px 660)" "$(px 960)" | tr a-f A-F)" in
    80FF80 | FFFF80 | FF8080) ;;
    *) return 1 ;;
  esac
}
wait_for 10 graded || fail "the record window did not show the record"
import -window "$record" "$top/docs/record.png"
echo "wrote docs/record.png"

"$top/scripts/build-web.sh" >/dev/null
"$top/tests/web/install-driver.sh"
node "$top/tests/web/photograph.mjs" "$top/docs/site.png"
echo "wrote docs/site.png"
