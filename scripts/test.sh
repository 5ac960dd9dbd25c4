#!/usr/bin/env bash
# Installs what the whole test suite needs, the package check in it included, builds, and runs
# the suite.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" xsession test package
ctest --test-dir "$top/build" --output-on-failure -j 2 "$@"
