#!/usr/bin/env bash
# A replay program replays every file it is given and fails, saying why, on any argument that
# would leave part of a corpus unreplayed.
# Usage: replay.sh REPLAY_PROGRAM CORPUS_FOLDER
set -uo pipefail
replay=$1 corpus=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty"
seeds=$(find "$corpus" -maxdepth 1 -type f | wc -l)
first=$(find "$corpus" -maxdepth 1 -type f | sort | head -n 1)
failed=0

# The exit status wanted, what the output must say, and the arguments.
cases=(
  "0|$seeds inputs replayed|$corpus"
  "0|$((seeds + 1)) inputs replayed|$corpus $first"
  "1|$work/missing: No such file or directory|$corpus $work/missing"
  "1|$work/empty: no files in the folder|$work/empty $corpus"
  "2|usage:|"
)
for case in "${cases[@]}"; do
  IFS='|' read -r want says arguments <<<"$case"
  # shellcheck disable=SC2086 # the arguments are words without blanks
  output=$("$replay" $arguments 2>&1)
  status=$?
  if [ "$status" -eq "$want" ] && grep -qF -- "$says" <<<"$output"; then
    echo "ok: ${arguments:-no arguments}"
  else
    echo "FAIL: ${arguments:-no arguments}: exit status $status (wanted $want), output: $output"
    failed=1
  fi
done
exit "$failed"
