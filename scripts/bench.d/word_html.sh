#!/usr/bin/env bash
# Word HTML clean-up on a 5 MB Word-style export and at 2x and 4x, against HTML Tidy's Word clean-up.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
echo "== Word HTML clean-up: 5 MB Word-style HTML, then 2x and 4x, against tidy -q --word-2000 yes"
if [ ! -f "$build/release/build.ninja" ]; then
  cmake -S "$root" -B "$build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_SANITIZE=OFF >/dev/null
fi
cmake --build "$build/release" --target pelmora_wordhtml_bench >/dev/null
"$build/release/activex/office/wordhtml/pelmora_wordhtml_bench" --repeat 3 --base-mb 5
