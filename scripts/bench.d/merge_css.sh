#!/usr/bin/env bash
# Style-sheet inlining on a 1 MB HTML text with a 200-rule sheet: the one-pass form against the
# step-by-step form it replaced (output compared), then its growth at 2x and 4x and the older
# MergeCss's after it; then its growth with the sheet, 500 paragraphs under many rules at 1x, 2x
# and 4x. Every figure is the median of PELMORA_BENCH_RUNS runs (at least 5) with the lowest and
# highest run.
# The growth with the HTML is shown twice: with glibc's default heap, which maps large blocks
# afresh (so runs also time the page faults of fresh memory, very costly on some virtual
# machines), and with the heap kept in one reusable arena, which shows the inliner's own time and
# growth.
set -euo pipefail
release=$1
runs=${PELMORA_BENCH_RUNS:-5}
echo "== MergeCssQuick: 1 MB HTML with a 200-rule style sheet, then 2x and 4x; the older MergeCss likewise"
cmake --build "$release" --target pelmora_merge_css_bench >/dev/null
bench=$release/activex/core/css/pelmora_merge_css_bench
echo "-- default heap"
"$bench" --runs "$runs" --base-mb 1
echo "-- heap kept in one arena"
GLIBC_TUNABLES=glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=4294967295 \
  "$bench" --runs "$runs" --base-mb 1
echo "== MergeCssQuick: 500 paragraphs under 20,000 rules, then 40,000 and 80,000, against a hash table of as many rules (2 and 4 mean linear growth)"
"$bench" --runs "$runs" --rule-growth 20000
