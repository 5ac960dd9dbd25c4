#!/usr/bin/env bash
# Installs what building and running need, builds, and starts Quorvane.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
exec "$top/build/bin/quorvane"
