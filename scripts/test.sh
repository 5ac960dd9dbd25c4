#!/usr/bin/env bash
# Installs what the whole test suite needs, the package check and the site's tests in it
# included, builds the program and the site, and runs the suite.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" xsession test package web
"$top/scripts/build-web.sh"
ctest --test-dir "$top/build" --output-on-failure -j 2 "$@"
