#!/usr/bin/env bash
# Builds the site into build-web/site: the page, the program for WebAssembly and its files. Any
# web server serves that folder as it is; scripts/serve-web.sh serves it here. The program is built
# inside the browser build's toolchain (scripts/web-toolchain.sh), which is made once, toolkit and
# all, in about half an hour on 2 cores, and kept in a cache outside the clone.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" web
toolchain=$top/scripts/web-toolchain.sh
qt=$("$toolchain" qt)

# The help file reader, from Debian's own source with Debian's patches, compiled into the program:
# this system's source of it, which the toolchain's release lacks on the mirror, is the same code.
cache=${QUORVANE_CACHE:-$HOME/.cache/quorvane}
"$top/scripts/debian-sources.sh"
mspack_version=$(apt-cache showsrc libmspack | sed -n 's/^Version: //p' | head -1)
mspack=$cache/libmspack-$mspack_version
if [ ! -f "$mspack/mspack/chmd.c" ]; then
  download=$(mktemp -d)
  (cd "$download" && apt-get source -qq --download-only libmspack && dpkg-source -x libmspack_*.dsc source) >/dev/null
  rm -rf "$mspack"
  mv "$download/source" "$mspack"
  rm -rf "$download"
fi

# A build made with another toolkit starts afresh. The toolchain sees the clone only.
build=$top/build-web
[ "$(cat "$build/toolkit" 2>/dev/null)" = "$qt" ] || rm -rf "$build"
mkdir -p "$build"
[ -f "$build/mspack/mspack/chmd.c" ] || cp -a "$mspack" "$build/mspack"
"$toolchain" run /bin/bash -s "$top" "$build" "$qt" "${QUORVANE_WERROR:-}" <<'BUILD'
set -euo pipefail
top=$1 build=$2 qt=$3 werror=$4
export EMSDK=$HOME/.cache/quorvane/emsdk
if [ ! -f "$build/build.ninja" ] || [ -n "$werror" ]; then
  "$qt/bin/qt-cmake" -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DQUORVANE_MSPACK_SOURCE="$build/mspack" ${werror:+-DQUORVANE_WERROR=$werror} >/dev/null
fi
cmake --build "$build" -j 2
BUILD
echo "$qt" >"$build/toolkit"
# Built as root inside: the clone's owner keeps the build.
[ "$(id -u)" -eq 0 ] || sudo chown -R "$(id -u):$(id -g)" "$build"
echo "The site is in $build/site"
