#!/usr/bin/env bash
# The browser build's toolchain: a Debian 13 system in a folder of the cache, with Debian 13's
# emscripten and the toolkit for WebAssembly built from Debian 13's own source, its long-term
# release (scripts/build-qt-wasm.sh, run inside). The desktop stays on the machine's own system.
# Made once, in about half an hour on 2 cores, and reused by every build and CI run on this
# machine; keyed by the packages it holds, so that a change to them makes a new one.
#
#   scripts/web-toolchain.sh qt            prints the folder the toolkit is installed in, inside
#   scripts/web-toolchain.sh run CMD...    runs CMD inside, as root, with the clone at its own path
#
# Needs root for debootstrap and chroot (asks for sudo otherwise). Mounts last only as long as
# the command: each runs in a mount namespace of its own. QUORVANE_CACHE chooses the cache's home
# (default ~/.cache/quorvane).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
  exec sudo QUORVANE_CACHE="${QUORVANE_CACHE:-$HOME/.cache/quorvane}" "$0" "$@"
fi

release=trixie
# What the build needs inside: the compiler, the toolkit's host tools of the same version, Node.js
# for the compiler, the build tools, Debian's source tools with patch, the face and the font
# subsetter, the help compiler and the toolkit's Japanese texts.
packages=(
  emscripten nodejs cmake ninja-build python3 qt6-base-dev qt6-base-dev-tools dpkg-dev xz-utils patch
  fonttools fonts-ipafont-gothic fp-utils qt6-translations-l10n
)
cache=${QUORVANE_CACHE:-$HOME/.cache/quorvane}
key=$(printf '%s\n' "$release" "${packages[@]}" | sha256sum | cut -c1-12)
root=$cache/web-toolchain-$key

# Runs a command in the system at $root, with /proc, /dev and the clone mounted for it alone; its
# standard input is the caller's.
inside() {
  # shellcheck disable=SC2016 # expanded by the inner shell
  unshare --mount --propagation private -- /bin/bash -c '
    set -euo pipefail
    root=$1 top=$2
    shift 2
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mkdir -p "$root$top"
    mount --bind "$top" "$root$top"
    exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
      DEBIAN_FRONTEND=noninteractive NODE_PATH=/usr/share/nodejs "$@"' inside "$root" "$top" "$@"
}

make_system() {
  "$top/scripts/deps.sh" bootstrap >&2
  # Older toolchains go: each takes a few gigabytes.
  rm -rf "$cache"/web-toolchain-[0-9a-f]* "$root.partial"
  local mirror
  mirror=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  [ -n "$mirror" ] || mirror=$(awk '/^deb /{print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
  debootstrap --variant=minbase "$release" "$root.partial" "${mirror:-http://deb.debian.org/debian}" >&2
  cp /etc/resolv.conf "$root.partial/etc/"
  mv "$root.partial" "$root"
  inside apt-get update -qq >&2
  inside apt-get install -y -qq --no-install-recommends "${packages[@]}" >&2
  inside bash "$top/scripts/debian-sources.sh" >&2
  touch "$root/.complete"
}

# One build of the toolchain and its toolkit at a time, whoever asks.
mkdir -p "$cache"
exec 9>"$cache/web-toolchain.lock"
flock 9
[ -f "$root/.complete" ] || make_system
case ${1:-} in
  qt) inside bash "$top/scripts/build-qt-wasm.sh" ;;
  run) shift; flock -u 9; inside "$@" ;;
  *) echo "usage: scripts/web-toolchain.sh qt | run COMMAND..." >&2; exit 2 ;;
esac
