#!/usr/bin/env bash
# Builds the toolkit for WebAssembly once, from Debian's own source of it, and prints the folder it
# is installed in; beside it lies the stand-in SDK folder that builds with it name in EMSDK. Runs
# inside the browser build's toolchain (scripts/web-toolchain.sh qt), whose cache it lives in,
# keyed by the toolkit's version, the compiler's, the configure options and the program's own
# mends to the toolkit (scripts/qt-wasm/*.patch, each saying what it mends).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
patches=("$top"/scripts/qt-wasm/*.patch)

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${qt_version%%+*}
# Modal windows in the program never wait in a nested event loop, so the toolkit is built without
# asyncify: smaller and faster code, and no limit on how many modal windows are open at once.
options=(
  -platform wasm-emscripten -qt-host-path /usr -static -release
  -no-feature-thread -nomake tests -nomake examples -no-feature-network -no-feature-sql
  -no-feature-xml -no-feature-concurrent -no-feature-testlib -no-feature-printsupport -no-dbus
)
key=$(printf '%s\n' "$qt_version" "$(emcc --version | head -1)" "${options[@]}" "$(cat "${patches[@]}")" | sha256sum | cut -c1-12)
cache=$HOME/.cache/quorvane
prefix=$cache/qt-wasm-$qt_version-$key

# The toolkit's build, and every build with it, looks for an SDK folder: this one points at
# Debian's compiler (scripts/build-web.sh uses it too).
sdk=$cache/emsdk
mkdir -p "$sdk/upstream/emscripten"
echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$sdk/.emscripten"
for tool in emcc em++ emar emranlib em-config; do ln -sf "/usr/bin/$tool" "$sdk/upstream/emscripten/$tool"; done
export EMSDK=$sdk

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
(cd "$work" && apt-get source -qq --download-only qt6-base >&2 && dpkg-source -x --skip-patches qt6-base_*.dsc src >&2)
for mend in "${patches[@]}"; do patch -d "$work/src" -p1 --quiet <"$mend" >&2; done

mkdir -p "$work/build"
cd "$work/build"
../src/configure -prefix "$prefix" "${options[@]}" -- \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake >&2
cmake --build . --parallel "$(nproc)" >&2
cmake --install . >&2
touch "$prefix/.complete"
cd /
rm -rf "$work"
echo "$prefix"
