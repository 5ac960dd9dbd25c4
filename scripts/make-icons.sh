#!/usr/bin/env bash
# Renders the program icon's PNG sizes from its SVG source with rsvg-convert.
set -euo pipefail
"$(dirname "$0")/deps.sh" icons
cd "$(dirname "$0")/../resources/icon"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" quorvane.svg -o "quorvane-$size.png"
done
