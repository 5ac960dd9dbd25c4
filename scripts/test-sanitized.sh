#!/usr/bin/env bash
# Builds the unit and window tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs them, the fuzz replays included; the first report fails the test that
# made it. The end-to-end tests, the site's tests, the package check and the benchmarks stay with
# the normal build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-asan
"$top/scripts/deps.sh" build run test
# Without QUORVANE_WERROR: GCC's flow warnings misfire on instrumented code (bounds it cannot
# see checked), and the normal build already holds the same sources to warnings as errors.
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_SANITIZE=ON -DQUORVANE_WERROR=OFF >/dev/null
fi
cmake --build "$build" -j 2
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$top/tests/sanitizer/leaks.supp:print_suppressions=0
ctest --test-dir "$build" --output-on-failure -j 2 -E '^(e2e_|web_|package$)' "$@"
