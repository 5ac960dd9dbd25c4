#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quorvane need, and only
# those that are missing.
set -euo pipefail

packages=(
  # build: python3 writes the wave files
  cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev libmspack-dev libfontconfig-dev fp-utils python3
  # run: the toolkit's Japanese texts and the font every window asks for
  qt6-translations-l10n fonts-ipafont-gothic
  # tests: a real X server, input and screenshots, and the reference data for data.csv
  xvfb xauth xdotool imagemagick bodr python3-periodictable desktop-file-utils
  # tests: what a screen reader hears, on a private session bus
  dbus-daemon at-spi2-core python3-pyatspi
  # tests: a real screen reader, whose speech a generic speech-dispatcher module writes down
  orca speech-dispatcher
  # tests: a private sound server whose output is recorded
  pulseaudio pulseaudio-utils
  # fuzzing (scripts/fuzz.sh): clang with its libFuzzer and sanitizer runtimes
  clang libclang-rt-14-dev
  # the package and its checks: dpkg-shlibdeps, lintian, the metainfo validator and reader, and
  # the bootstrap of a fresh Debian 12 for scripts/fresh-machine-test.sh
  dpkg-dev lintian appstream libxml2-utils debootstrap
  # benchmarks: X round trips for the side-by-side timing, and the peer program it runs against
  python3-xlib gperiodic
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
