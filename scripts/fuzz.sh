#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer) and runs each for a bounded time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PELMORA_BUILD:-$root/build}
seconds=${PELMORA_FUZZ_SECONDS:-20}
if [ ! -f "$build/fuzz/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build/fuzz" -G Ninja -DPELMORA_FUZZ=ON \
    -DPELMORA_FUZZ_SECONDS="$seconds" >/dev/null
fi
cmake --build "$build/fuzz" -j "${PELMORA_JOBS:-$(nproc)}" >/dev/null
cd "$build/fuzz" && ctest -L fuzz -j "${PELMORA_JOBS:-$(nproc)}" --output-on-failure ${PELMORA_JUNIT:+--output-junit "$PELMORA_JUNIT"}
