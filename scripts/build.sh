#!/usr/bin/env bash
# Installs what building and running need and what is missing of the package groups given
# (scripts/deps.sh), and builds incrementally into build/: scripts/build.sh [GROUP...].
# QUORVANE_WERROR=ON turns compiler warnings into errors, as CI builds.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" build run "$@"
if [ ! -f "$top/build/build.ninja" ] || [ -n "${QUORVANE_WERROR:-}" ]; then
  cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${QUORVANE_WERROR:+-DQUORVANE_WERROR=$QUORVANE_WERROR} >/dev/null
fi
cmake --build "$top/build" -j 2
