#!/usr/bin/env bash
# Builds the site if needed and serves it at http://127.0.0.1:8080/ (scripts/serve-web.sh [PORT]
# [ADDRESS]; ADDRESS 0.0.0.0 serves the classroom's network too).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build-web.sh"
exec python3 "$top/scripts/serve-web.py" "$top/build-web/site" "${1:-8080}" "${2:-127.0.0.1}"
