#!/usr/bin/env bash
# Builds the site and times it in the system's headless Chromium (bench/web-speed.mjs): the bytes
# of a first visit, the start on a first and a later visit, and a click on Fe until its card is
# painted. Pass the number of rounds (5 unless told).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build-web.sh" >/dev/null
"$top/tests/web/install-driver.sh"
node "$top/bench/web-speed.mjs" "${1:-5}"
