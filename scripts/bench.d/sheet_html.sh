#!/usr/bin/env bash
# Spreadsheet HTML clean-up on a 5 MB published sheet and at 2x and 4x, against HTML Tidy; then on
# pasted HTML of pathological shape, against an ordinary sheet of the same size.
set -euo pipefail
release=$1
echo "== Spreadsheet HTML clean-up: 5 MB published sheet, then 2x and 4x, against tidy -q"
cmake --build "$release" --target pelmora_wordhtml_bench >/dev/null
"$release/activex/office/wordhtml/pelmora_wordhtml_bench" --sheet --repeat 5 --base-mb 5
echo "== Spreadsheet HTML clean-up: pasted HTML of pathological shape, then 2x and 4x, against an ordinary sheet"
cmake --build "$release" --target pelmora_sheet_hostile_bench >/dev/null
"$release/activex/office/wordhtml/pelmora_sheet_hostile_bench" --repeat "${PELMORA_BENCH_RUNS:-5}"
