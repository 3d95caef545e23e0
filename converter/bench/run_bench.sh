#!/usr/bin/env bash
# Converter benchmark: PAGES A4 pages at 300 dpi (24-bit BMP) to one multi-page G4 TIFF and to
# JPEG files, against ImageMagick's convert (one command per page) and a bare loop on libtiff and
# libjpeg (the floor). Prints both ratios and the converter's peak memory.
#
#   converter/bench/run_bench.sh            # PELMORA_BENCH_PAGES (50), PELMORA_BENCH_BUILD
#
# Builds its own optimised tree without sanitizers (timing under ASan says little).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${PELMORA_BENCH_BUILD:-$root/build/bench-release}
pages=${PELMORA_BENCH_PAGES:-50}
quality=90

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_SANITIZE=OFF >/dev/null
fi
cmake --build "$build" --target pelmora_converter_bench >/dev/null
bench=$(find "$build" -name pelmora_converter_bench -type f -perm -u+x | head -n1)
command -v convert >/dev/null || { echo "converter bench: ImageMagick's convert is missing"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-conv-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/master"
"$bench" pages "$work/master/job" "$pages"

fresh() {  # fresh NAME: a folder with the pages as hard links (the converter deletes its pages)
  rm -rf "${work:?}/$1"
  mkdir -p "$work/$1"
  ln "$work"/master/job_* "$work/$1/"
}
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }

run_converter() {  # label settings...
  local label=$1 t0 t1 out
  shift
  fresh conv
  t0=$(now)
  out=$("$bench" convert "$work/conv/job" "$pages" "$@")
  t1=$(now)
  conv_time=$(seconds "$t0" "$t1")
  conv_peak_mb=$(awk '/peak_rss_kb/ { printf "%.0f", $2 / 1024 }' <<<"$out")
}

run_imagemagick() {  # extension convert-options...
  local ext=$1 t0 t1 n
  shift
  fresh im
  t0=$(now)
  for ((n = 1; n <= pages; n++)); do
    convert "bmp:$work/im/job_$n" -flip "$@" "$work/im/job_$n.$ext"
  done
  t1=$(now)
  im_time=$(seconds "$t0" "$t1")
}

run_floor() {  # floor-command args...
  local t0 t1
  fresh floor
  t0=$(now)
  "$bench" "$1" "$work/floor/job" "$pages" "${@:2}"
  t1=$(now)
  floor_time=$(seconds "$t0" "$t1")
}

page_mb=$(du -m "$work/master/job_1" | cut -f1)
echo "Converter bench: $pages A4 pages, 300 dpi, 24-bit BMP ($page_mb MB each)"

run_converter g4 file_format=tif tiff_format=G4 multipage=true color=24
run_floor floor-g4
run_imagemagick tif -colorspace Gray -threshold 50% -compress Group4
g4_peak=$conv_peak_mb
printf '  multi-page G4 TIFF: converter %ss, ImageMagick %ss (%sx faster), floor %ss (converter/floor %s)\n' \
  "$conv_time" "$im_time" "$(ratio "$im_time" "$conv_time")" "$floor_time" "$(ratio "$conv_time" "$floor_time")"

run_converter jpg file_format=jpg jpg_quality=$quality color=24
run_floor floor-jpeg $quality
run_imagemagick jpg -quality $quality
printf '  JPEG files:         converter %ss, ImageMagick %ss (%sx faster), floor %ss (converter/floor %s)\n' \
  "$conv_time" "$im_time" "$(ratio "$im_time" "$conv_time")" "$floor_time" "$(ratio "$conv_time" "$floor_time")"
echo "  converter peak memory: G4 run ${g4_peak} MB, JPEG run ${conv_peak_mb} MB"
