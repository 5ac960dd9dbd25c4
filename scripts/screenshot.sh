#!/usr/bin/env bash
# Photographs the program in a private X server for the README: the main window
# (docs/main-window.png), a practice board with a few cards turned (docs/practice-board.png)
# and a quiz window with a question drawn (docs/quiz.png); and the site's page with the main
# window in headless Chromium (docs/site.png).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" xsession >/dev/null
QUORVANE_BIN=$top/build/bin/quorvane
. "$top/tests/e2e/xsession.sh"
"$QUORVANE_BIN" >/dev/null 2>&1 &
main=$(window_named '^Quorvane$' 10) || fail "the main window did not appear"
sleep 1
import -window "$main" "$top/docs/main-window.png"
echo "wrote docs/main-window.png"

# "名称→記号" under "暗記練習", then Fe, Ni and Og turned to their symbols.
read -r x y _ h < <(window_box "$main")
client_y=$((y + h - $(px 7515)))
xdotool mousemove $((x + $(px 2400) + 10)) $((client_y + $(px 6600) + 10)) click 1
sleep 1
board=$(xdotool search --onlyvisible --classname quorvane | grep -v -x "$main" | head -n 1)
read -r bx by _ _ < <(window_box "$board")
for cell in "4800 3120" "6000 3120" "10800 5640"; do
  set -- $cell
  xdotool mousemove $((bx + $(px "$1") + 20)) $((by + $(px "$2") + 20)) click 1
done
xdotool mousemove $((bx + 10)) $((by + 10))
sleep 0.5
import -window "$board" "$top/docs/practice-board.png"
echo "wrote docs/practice-board.png"
xdotool mousemove $((bx + $(px 5880) + 20)) $((by + $(px 6600) + 10)) click 1  # 戻る
only_left "$main" || fail "the practice board did not close"

# "記号→名称" under "暗記問題" (Command89), then "スタート" in the quiz window.
click_main "$main" 8760 6600
quiz=$(another_window 5 "$main") || fail "the quiz window did not open"
sleep 0.5
read -r x y _ _ < <(window_box "$quiz")
xdotool mousemove $((x + $(px 4680) + 20)) $((y + $(px 2160) + 10)) click 1
sleep 0.5
import -window "$quiz" "$top/docs/quiz.png"
echo "wrote docs/quiz.png"

"$top/scripts/build-web.sh" >/dev/null
"$top/tests/web/install-driver.sh"
node "$top/tests/web/photograph.mjs" "$top/docs/site.png"
echo "wrote docs/site.png"
