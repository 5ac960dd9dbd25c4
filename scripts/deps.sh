#!/usr/bin/env bash
# Installs the Debian packages of the groups given, and only those that are missing:
# scripts/deps.sh GROUP... Each script asks for the groups its command needs; with no group,
# every group is installed.
# shellcheck disable=SC2034 # each group's array is read through its name below
set -euo pipefail

# Building the program, its tests and its benchmarks.
build=(
  cmake
  ninja-build
  g++
  qt6-base-dev
  libpulse-dev       # the quiz's sound player
  pkg-config         # finds libpulse
  libmspack-dev      # the help file reader
  libfontconfig-dev
  fp-utils           # chmcmd, which compiles the help file
  python3            # writes the wave files and the code page 932 table
)
# Running it: the toolkit's Japanese texts, the font every window asks for and the database driver.
run=(
  qt6-translations-l10n
  fonts-ipafont-gothic
  libqt6sql6-sqlite  # the learning record's database driver
)
# A private X server with input and pictures of windows: the end-to-end tests, the screenshots
# and the side-by-side timing.
xsession=(
  xvfb
  xauth
  xdotool
  imagemagick
)
# The test suite, beyond a build and an X session.
test=(
  # the reference data for data.csv
  bodr
  python3-periodictable
  # the checks of the launcher and the metainfo, installed and packed
  desktop-file-utils
  appstream
  libxml2-utils
  # what a screen reader hears, on a private session bus
  dbus-daemon
  at-spi2-core
  python3-pyatspi
  # a real screen reader, whose speech a generic speech-dispatcher module writes down
  orca
  speech-dispatcher
  # a private sound server whose output is recorded
  pulseaudio
  pulseaudio-utils
  # close requests sent to windows where no window manager runs
  python3-xlib
  # a Wayland compositor without a screen, and the toolkit's Wayland platform
  weston
  qt6-wayland
  # the worksheets' text, fonts and pictures, read back from their PDF
  poppler-utils
)
# The package: dpkg-shlibdeps and the build flags, and lintian's check.
package=(
  dpkg-dev
  lintian
)
# Fuzz campaigns (scripts/fuzz.sh): clang with its libFuzzer and sanitizer runtimes.
fuzz=(
  clang
  libclang-rt-14-dev
)
# The side-by-side timing (scripts/compare-speed.sh): the probe's X library and the peer program.
speed=(
  python3-xlib
  gperiodic
)
# A fresh Debian system: the browser build's toolchain, and scripts/fresh-machine-test.sh.
bootstrap=(
  debootstrap
)
# The icon's PNG sizes (scripts/make-icons.sh).
icons=(
  librsvg2-bin
)

# The browser build (scripts/build-web.sh), whose toolchain is a system of its own
# (scripts/web-toolchain.sh, which installs the bootstrap group): Debian's source tools for the help
# file reader's source; and for the site's tests and timing (tests/web, bench/web-speed.mjs) the
# browsers, and Node.js with npm, which installs the browsers' drivers from the npm registry.
web=(
  dpkg-dev           # apt-get source
  xz-utils
  chromium
  firefox-esr        # the site's main paths in Gecko, driven by puppeteer-core over WebDriver BiDi
  webkit2gtk-driver  # and in WebKit: WebKitWebDriver, with the MiniBrowser of libwebkit2gtk
  xvfb               # WebKitGTK's browser has no headless mode
  nodejs
  npm
)

groups=(build run xsession test package fuzz speed bootstrap icons web)
[ $# -gt 0 ] || set -- "${groups[@]}"
packages=()
for group in "$@"; do
  [[ " ${groups[*]} " == *" $group "* ]] || { echo "deps.sh: no group '$group' (${groups[*]})" >&2; exit 2; }
  declare -n members=$group
  packages+=("${members[@]}")
  unset -n members
done

# A package counts as there when an installed package provides it, as another build of Node.js
# provides npm.
provided=" $(dpkg-query -W -f='${db:Status-Status} ${Provides}\n' 2>/dev/null | sed -n 's/^installed //p' |
             tr ',' '\n' | sed 's/(.*)//; s/ //g' | tr '\n' ' ') "
missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [ "$status" = installed ] || [[ "$provided" == *" $package "* ]] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# Other installs may run at the same time: wait for their lock rather than fail.
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
