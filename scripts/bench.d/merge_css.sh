#!/usr/bin/env bash
# Style-sheet inlining on a 1 MB HTML text with a 200-rule sheet, and at 2x and 4x that size.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
echo "== MergeCssQuick: 1 MB HTML with a 200-rule style sheet, then 2x and 4x"
if [ ! -f "$build/release/build.ninja" ]; then
  cmake -S "$root" -B "$build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_SANITIZE=OFF >/dev/null
fi
cmake --build "$build/release" --target pelmora_merge_css_bench >/dev/null
"$build/release/activex/core/css/pelmora_merge_css_bench" --repeat 3 --base-mb 1
