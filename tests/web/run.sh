#!/usr/bin/env bash
# Runs the site's tests, one file after another, in the system's headless Chromium, and the main
# paths in Firefox ESR and WebKitGTK too (engines.test.mjs): tests/web/run.sh SITE [QUORVANE].
# SITE is the folder scripts/build-web.sh builds; QUORVANE the desktop program, whose main window
# the layout test photographs beside the page's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(realpath -m "$1")
program=${2:+$(realpath -m "$2")}
[ -f "$site/quorvane.wasm" ] || { echo "FAIL: no site in $site: run scripts/build-web.sh"; exit 1; }
for tool in node npm /usr/bin/chromium /usr/bin/firefox-esr /usr/bin/WebKitWebDriver /usr/bin/Xvfb; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps.sh web)"; exit 77; }
done
"$here/install-driver.sh"
cd "$here"
export QUORVANE_SITE=$site QUORVANE_BIN=$program
failed=0
for file in *.test.mjs; do
  node --test --test-reporter=spec "$file" || failed=1
done
exit "$failed"
