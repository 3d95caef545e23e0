#!/usr/bin/env bash
# The print-output converter on 50 A4 pages against ImageMagick and a bare libtiff/libjpeg loop.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
echo "== PelmoraPrinter: 50 A4 pages at 300 dpi to multi-page G4 TIFF and to JPEG"
PELMORA_BENCH_BUILD=$1 "$root/converter/bench/run_bench.sh"
