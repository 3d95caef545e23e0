#!/usr/bin/env bash
# Configures and builds the three trees: native, win64 and win32.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PELMORA_BUILD:-$root/build}
jobs=${PELMORA_JOBS:-$(nproc)}

# Image libraries for the Windows converter, cross-built once and cached outside the tree.
if [ -x "$root/scripts/imagelibs/build.sh" ]; then
  export PELMORA_MINGW_PREFIX=${PELMORA_MINGW_PREFIX:-$("$root/scripts/imagelibs/build.sh" --print-prefix)}
  started=$SECONDS
  "$root/scripts/imagelibs/build.sh"
  echo "build: image libraries ready in $((SECONDS - started)) s"
fi

configure() {  # tree, extra cmake arguments
  local tree=$1; shift
  local started=$SECONDS
  if [ ! -f "$build/$tree/build.ninja" ]; then
    cmake -S "$root" -B "$build/$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  fi
  cmake --build "$build/$tree" -j "$jobs"
  echo "build: $tree tree done in $((SECONDS - started)) s"
}

configure native
configure win64 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
configure win32 -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-i686.cmake"
