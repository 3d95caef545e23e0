#!/usr/bin/env bash
# Word HTML clean-up on a 1 MB Word-shaped export and at 2x and 4x, against HTML Tidy's Word clean-up.
set -euo pipefail
release=$1
echo "== Word HTML clean-up: 1 MB Word-shaped HTML, then 2x and 4x, against tidy -q --word-2000 yes"
cmake --build "$release" --target pelmora_wordhtml_bench >/dev/null
"$release/activex/office/wordhtml/pelmora_wordhtml_bench" --repeat 5 --base-mb 1
