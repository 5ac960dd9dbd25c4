#!/usr/bin/env bash
# Runs a fuzz campaign on one core: scripts/fuzz.sh TARGET SECONDS, TARGET one of datafile,
# cp932, helpfile, wavefile, recordtext (tests/fuzz/fuzz_TARGET.cpp). Builds the libFuzzer programs with clang into
# build-fuzz/, grows a working corpus there from the target's seeds, and saves every input that
# crashes, trips a sanitizer, runs past 10 s or leaks in build-fuzz/findings/TARGET/. An input
# found there belongs, once its fault is fixed, in the target's corpus tests/fuzz/corpus/TARGET/,
# named for what it caught: the suite replays it, and later campaigns start from it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: scripts/fuzz.sh TARGET SECONDS}
seconds=${2:?usage: scripts/fuzz.sh TARGET SECONDS}
[ -f "$top/tests/fuzz/fuzz_$target.cpp" ] || { echo "no fuzz target $target in tests/fuzz" >&2; exit 2; }
"$top/scripts/deps.sh" build fuzz
build=$top/build-fuzz
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j 2 --target "fuzz_$target"
corpus=$build/corpus/$target
findings=$build/findings/$target
log=$build/fuzz-$target.log
mkdir -p "$corpus" "$findings"
# With -jobs the campaign runs in a child process that logs to fuzz-0.log in the working folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$build/bin/fuzz_$target" "$corpus" "$top/tests/fuzz/corpus/$target" -jobs=1 -workers=1 \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
  >/dev/null 2>&1) || true
cp "$work/fuzz-0.log" "$log"
executions=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
found=$(find "$findings" -type f | wc -l)
echo "fuzz_$target: ${executions:-no} executions in $seconds s, corpus $(find "$corpus" -type f | wc -l) inputs, $found findings in $findings (log: $log)"
[ "$found" -eq 0 ]
