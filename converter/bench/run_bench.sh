#!/usr/bin/env bash
# Converter benchmark: PAGES A4 pages at 300 dpi (24-bit BMP) to one multi-page G4 TIFF and to
# JPEG files. The converter runs with its page workers (as many as the program takes on this
# machine) and with one; its peers are a bare one-thread loop on libtiff and libjpeg (the floor)
# and ImageMagick's convert (one command per page). Every figure is the median of REPEATS runs
# with its spread (lowest to highest); the ratios are of medians. Also prints the converter's peak
# memory (the highest of its runs on all workers).
#
#   converter/bench/run_bench.sh            # PELMORA_BENCH_PAGES (50), PELMORA_BENCH_REPEATS (5),
#                                           # PELMORA_BENCH_BUILD
#
# Builds its own optimised tree without sanitizers (timing under ASan says little).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${PELMORA_BENCH_BUILD:-$root/build/bench-release}
pages=${PELMORA_BENCH_PAGES:-50}
repeats=${PELMORA_BENCH_REPEATS:-5}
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
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }

# repeat VAR COMMAND...: runs the command REPEATS times on fresh pages (prepared outside the
# timing) and sets VAR to "median lowest highest" in seconds.
repeat() {
  local var=$1 times="" i t0 t1
  shift
  for ((i = 0; i < repeats; i++)); do
    fresh run
    t0=$(now)
    "$@"
    t1=$(now)
    times+="$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }') "
  done
  printf -v "$var" '%s' "$(tr ' ' '\n' <<<"$times" | sed '/^$/d' | sort -g |
    awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                            printf "%.2f %.2f %.2f", m, v[1], v[NR] }')"
}
median() { cut -d' ' -f1 <<<"$1"; }
shown() { awk '{ printf "%ss (%s-%s)", $1, $2, $3 }' <<<"$1"; }

conv_peak_mb=0
converter() {  # threads settings...: one converter run on the pages in $work/run
  local threads=$1 out mb
  shift
  out=$("$bench" convert "$work/run/job" "$pages" "threads=$threads" "$@")
  [ "$threads" = 1 ] && return
  conv_workers=$(awk '/^workers/ { print $2 }' <<<"$out")
  mb=$(awk '/peak_rss_kb/ { printf "%.0f", $2 / 1024 }' <<<"$out")
  [ "$mb" -le "$conv_peak_mb" ] || conv_peak_mb=$mb
}
imagemagick() {  # extension convert-options...
  local ext=$1 n
  shift
  for ((n = 1; n <= pages; n++)); do
    convert "bmp:$work/run/job_$n" -flip "$@" "$work/run/job_$n.$ext"
  done
}
floor() { "$bench" "$1" "$work/run/job" "$pages" "${@:2}"; }

# measure LABEL FLOOR-ARGS -- CONVERTER-SETTINGS -- EXTENSION IMAGEMAGICK-OPTIONS
measure() {
  local label=$1 floor_args=() settings=() im_args=()
  shift
  while [ "$1" != -- ]; do floor_args+=("$1"); shift; done
  shift
  while [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  im_args=("$@")
  conv_peak_mb=0
  repeat all converter "" "${settings[@]}"
  repeat one converter 1 "${settings[@]}"
  repeat bare floor "${floor_args[@]}"
  repeat im imagemagick "${im_args[@]}"
  printf '  %s\n' "$label"
  printf '    converter, %s workers: %s  %sx the speed of the bare loop, %sx that of ImageMagick\n' \
    "$conv_workers" "$(shown "$all")" "$(ratio "$(median "$bare")" "$(median "$all")")" \
    "$(ratio "$(median "$im")" "$(median "$all")")"
  printf '    converter, 1 worker:  %s  %sx the time of the bare loop\n' "$(shown "$one")" \
    "$(ratio "$(median "$one")" "$(median "$bare")")"
  printf '    bare library loop, one thread: %s\n' "$(shown "$bare")"
  printf '    ImageMagick: %s\n' "$(shown "$im")"
  printf '    converter peak memory on all workers: %s MB\n' "$conv_peak_mb"
}

page_mb=$(du -m "$work/master/job_1" | cut -f1)
# Other work on the machine takes its share of the cores: the load says how much the figures tell.
echo "Converter bench: $pages A4 pages, 300 dpi, 24-bit BMP ($page_mb MB each), $(nproc) cores" \
  "(load average $(cut -d' ' -f1 /proc/loadavg)); median of $repeats runs (lowest-highest)"

measure "multi-page G4 TIFF" floor-g4 -- file_format=tif tiff_format=G4 multipage=true color=24 -- \
  tif -colorspace Gray -threshold 50% -compress Group4
measure "JPEG files" floor-jpeg $quality -- file_format=jpg jpg_quality=$quality color=24 -- jpg -quality $quality
