#!/usr/bin/env bash
# Runs the test command of a clean clone on a freshly bootstrapped Debian 12 (minimal base) in a
# chroot, so that an install step the developer's machine hides is found; then builds the
# package there with scripts/package.sh and installs it into a second, untouched copy of the
# fresh system with apt-get, where the installed program must start under Xvfb, open a card
# and the help. Needs root and debootstrap; takes a while.
# Usage: scripts/fresh-machine-test.sh [scratch folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
scratch=${1:-$(mktemp -d)}
root=$scratch/debian
clean=$scratch/debian-clean
[ "$(id -u)" -eq 0 ] || { echo "run as root"; exit 2; }
"$top/scripts/deps.sh" bootstrap
mirror=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
debootstrap --variant=minbase bookworm "$root" "${mirror:-http://deb.debian.org/debian}" >/dev/null
cp /etc/resolv.conf "$root/etc/"
# The network's own certificate authorities go along with its name servers: on a network that
# inspects TLS, npm inside would otherwise refuse the registry.
trust=()
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cat /usr/local/share/ca-certificates/*.crt >"$root/usr/local/share/ca-certificates/network.crt"
  trust=(NODE_EXTRA_CA_CERTS=/usr/local/share/ca-certificates/network.crt)
fi
cp -a "$root" "$clean"

mounted=()
unmount() { for dir in "${mounted[@]}"; do umount -R "$dir/dev"; umount "$dir/proc" "$dir/sys"; done; }
trap unmount EXIT
mount_system() {
  mount -t proc proc "$1/proc"
  mount --rbind /dev "$1/dev"
  mount -t sysfs sys "$1/sys"
  mounted+=("$1")
}
run_in() {
  local dir=$1; shift
  chroot "$dir" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "${trust[@]}" \
    bash -c "$*"
}

echo "== stage 1: the test suite and the package, built in a clean clone"
mount_system "$root"
git clone -q "$top" "$root/root/quorvane"
run_in "$root" 'cd /root/quorvane && bash .ci/run && scripts/package.sh'

echo "== stage 2: the package installed with apt-get on the untouched system"
mount_system "$clean"
deb=$(cd "$root/root/quorvane/build-package" && ls quorvane_*.deb)
cp "$root/root/quorvane/build-package/$deb" "$clean/root/"
cp -r "$root/root/quorvane/tests/e2e" "$clean/root/e2e"
cp "$top/scripts/deps.sh" "$clean/root/"
run_in "$clean" "apt-get update -qq && apt-get install -y -qq ./root/$deb >/dev/null"
# Before any test tool comes in, which could bring a missing library along.
run_in "$clean" 'quorvane --version && ! ldd /usr/lib/quorvane/quorvane /usr/lib/*/qt6/plugins/platforms/libqxcb.so | grep "not found"'
run_in "$clean" 'bash /root/deps.sh xsession >/dev/null'
run_in "$clean" 'bash /root/e2e/installed.sh /usr/bin/quorvane'
