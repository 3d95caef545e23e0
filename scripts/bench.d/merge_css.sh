#!/usr/bin/env bash
# Style-sheet inlining on a 1 MB HTML text with a 200-rule sheet, and at 2x and 4x that size.
# Run twice: with glibc's default heap, which maps every block over 32 MB afresh (so the 4x run
# mostly times page faults), and with the heap kept in one reusable arena, which shows the
# inliner's own growth.
set -euo pipefail
release=$1
echo "== MergeCssQuick: 1 MB HTML with a 200-rule style sheet, then 2x and 4x"
cmake --build "$release" --target pelmora_merge_css_bench >/dev/null
bench=$release/activex/core/css/pelmora_merge_css_bench
echo "-- default heap"
"$bench" --repeat 3 --base-mb 1
echo "-- heap kept in one arena"
GLIBC_TUNABLES=glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=4294967295 "$bench" --repeat 3 --base-mb 1
