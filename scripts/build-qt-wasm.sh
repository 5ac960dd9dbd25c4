#!/usr/bin/env bash
# Builds the toolkit for WebAssembly once, from Debian's own source of it, into a cache outside
# the clone, and prints the folder it is installed in; beside it lies the stand-in SDK folder
# that builds with it name in EMSDK. The cache is keyed by the toolkit's version
# and the configure options, so that every clone and every CI run on this machine reuses it.
# QUORVANE_CACHE chooses the cache's home (default ~/.cache/quorvane).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" web >&2

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || apt-cache show qt6-base-dev | sed -n 's/^Version: //p' | head -1)
qt_version=${qt_version%%+*}
# Modal windows in the program never wait in a nested event loop, so the toolkit is built without
# asyncify: smaller and faster code, and no limit on how many modal windows are open at once.
options=(
  -platform wasm-emscripten -qt-host-path /usr -static -release
  -no-feature-thread -nomake tests -nomake examples -no-feature-network -no-feature-sql
  -no-feature-xml -no-feature-concurrent -no-feature-testlib -no-feature-printsupport -no-dbus
)
key=$(printf '%s\n' "$qt_version" "$(emcc --version | head -1)" "${options[@]}" | sha256sum | cut -c1-12)
cache=${QUORVANE_CACHE:-$HOME/.cache/quorvane}
prefix=$cache/qt-wasm-$qt_version-$key

# The toolkit's build, and every build with it, looks for an SDK folder: this one points at
# Debian's compiler (scripts/build-web.sh uses it too).
sdk=$cache/emsdk
mkdir -p "$sdk/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$sdk/.emscripten"
for tool in emcc em++ emar emranlib em-config; do ln -sf "/usr/bin/$tool" "$sdk/upstream/emscripten/$tool"; done
export EMSDK=$sdk NODE_PATH=/usr/share/nodejs

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

"$top/scripts/debian-sources.sh" >&2

work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
(cd "$work" && apt-get source -qq --download-only qt6-base >&2 && dpkg-source -x --skip-patches qt6-base_*.dsc src >&2)


mkdir -p "$work/build"
cd "$work/build"
../src/configure -prefix "$prefix" "${options[@]}" -- \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake >&2
cmake --build . --parallel "$(nproc)" >&2
cmake --install . >&2
touch "$prefix/.complete"
cd /
rm -rf "$work"
echo "$prefix"
