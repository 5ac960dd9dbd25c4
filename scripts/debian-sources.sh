#!/usr/bin/env bash
# Makes Debian's source packages reachable for apt-get source: where no deb-src entry is there
# yet, adds one beside each of the system's own binary entries, in whichever of the two forms the
# system keeps them (/etc/apt/sources.list.d/debian.sources, as container images have, or the
# one-line /etc/apt/sources.list of an installed system), and reads the new indices.
# Repositories that other software added are left alone: they need not offer sources.
set -euo pipefail
if grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  exit 0
fi
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
deb822=/etc/apt/sources.list.d/debian.sources
oneline=/etc/apt/sources.list
if [ -f "$deb822" ]; then
  sed 's/^Types: deb$/Types: deb-src/' "$deb822" | "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
elif grep -qs '^deb ' "$oneline"; then
  sed -n 's/^deb /deb-src /p' "$oneline" | "${sudo[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
else
  echo "debian-sources.sh: neither $deb822 nor $oneline has an entry to add a deb-src entry beside" >&2
  exit 1
fi
"${sudo[@]}" apt-get update -qq
