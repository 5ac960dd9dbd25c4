#!/usr/bin/env bash
# Installs the browsers' drivers and the picture decoder into tests/web/node_modules from the npm
# registry, as package-lock.json names them, where they are missing or older than the lock file.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
