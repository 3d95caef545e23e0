#!/usr/bin/env bash
# Style-sheet inlining on a 1 MB HTML text with a 200-rule sheet, and at 2x and 4x that size.
set -euo pipefail
release=$1
echo "== MergeCssQuick: 1 MB HTML with a 200-rule style sheet, then 2x and 4x"
cmake --build "$release" --target pelmora_merge_css_bench >/dev/null
"$release/activex/core/css/pelmora_merge_css_bench" --repeat 3 --base-mb 1
