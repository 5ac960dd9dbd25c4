#!/usr/bin/env bash
# Builds the site into build-web/site: the page, the program for WebAssembly and its files. Any
# web server serves that folder as it is; scripts/serve-web.sh serves it here. The toolkit for
# WebAssembly is built once into a cache outside the clone (scripts/build-qt-wasm.sh), which
# takes about 10 minutes on 2 cores the first time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
qt=$("$top/scripts/build-qt-wasm.sh")

# The help file reader, from Debian's own source with Debian's patches, compiled into the program.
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

export EMSDK=$cache/emsdk NODE_PATH=/usr/share/nodejs
build=$top/build-web
if [ ! -f "$build/build.ninja" ] || [ -n "${QUORVANE_WERROR:-}" ]; then
  "$qt/bin/qt-cmake" -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DQUORVANE_MSPACK_SOURCE="$mspack" ${QUORVANE_WERROR:+-DQUORVANE_WERROR=$QUORVANE_WERROR} >/dev/null
fi
cmake --build "$build" -j 2
echo "The site is in $build/site"
