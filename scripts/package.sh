#!/usr/bin/env bash
# Builds the Debian package quorvane_<version>_<arch>.deb from a clean build in build-package/,
# with Debian's hardening flags, and has lintian check it. The package holds what the install
# rules install, under /usr. Prints the package's path.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/build-package
"$top/scripts/deps.sh" build package
rm -rf "$build"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_MODULE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j 2
(cd "$build" && cpack >/dev/null)
deb=$(ls "$build"/quorvane_*.deb)
# Infos and the pedantic tags are explained in packaging/lintian-notes.md.
lintian --fail-on error,warning "$deb"
echo "$deb"
