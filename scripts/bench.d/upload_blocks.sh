#!/usr/bin/env bash
# The upload control's block upload: a sparse file (2 GB by default) sent in 1 MB blocks by the
# control in the control host under Wine, against curl posting the same blocks to the same
# server's block mode (one curl process, one connection). Each side runs PELMORA_BENCH_RUNS
# times (5 by default); the median and the spread (lowest..highest) are printed. The control's
# time is the host's whole run (Wine start, embedding, the open dialog: about a second), its
# memory the host process's peak resident size. Once, a bare page (no control: a page script
# posting the same block body through the system's request object) shows that object's own share
# of the memory: under Wine it keeps a copy of every body it posted. No test asserts a time.
#   PELMORA_BENCH_UPLOAD_MB (2048), PELMORA_BENCH_RUNS (5)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${PELMORA_BUILD:-$root/build}
export PELMORA_BUILD_WIN64=${PELMORA_BUILD_WIN64:-$build/win64}
megabytes=${PELMORA_BENCH_UPLOAD_MB:-2048}
runs=${PELMORA_BENCH_RUNS:-5}
work=$build/bench-upload-blocks
rm -rf "$work"
mkdir -p "$work"

echo "== PelmoraMFU5 block upload: a ${megabytes} MB sparse file in 1 MB blocks, control host under Wine against curl, $runs runs each"
cmake --build "$PELMORA_BUILD_WIN64" --target Pelmora5 controlhost pagehost >/dev/null
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  export PELMORA_WINEPREFIX=$work/wineprefix  # its own prefix: tests may be using the tree's
  source "$root/scripts/wine-session.sh" >/dev/null
fi
server=$work/server
"$root/tests/server/serve_for_tests.sh" start "$server"
cleanup() {
  "$root/tests/server/serve_for_tests.sh" stop "$server" || true
  rm -rf "$work/store-check" "$server/store"
}
trap 'cleanup; declare -F pelmora_wine_cleanup >/dev/null && pelmora_wine_cleanup' EXIT
port=$(cat "$server/port")
url="http://127.0.0.1:$port/up.asp?id=bench&action=mfu"

file=$work/sparse.bin
truncate -s "${megabytes}M" "$file"
head -c 1048576 /dev/zero >"$work/block.bin"  # every block of a sparse file reads as zeros
winfile=$(winepath -w "$file")
curlname=$(tr '\\' / <<<"$winfile")  # curl would escape the backslashes of a form file name
bytes=$((megabytes * 1048576))

# The size of the completed file in the server's store, then the file removed (disk space).
take_stored() {
  local name=$1 path
  path=$(find "$server/store" -name "$name" -type f | head -n1)
  [ -n "$path" ] || { echo "  the server holds no file $name" >&2; exit 1; }
  local size
  size=$(stat -c %s "$path")
  rm -f "$path"
  [ "$size" = "$bytes" ] || { echo "  the server's $name has $size bytes, not $bytes" >&2; exit 1; }
}

control_ms=()
control_kb=()
for run in $(seq "$runs"); do
  cat >"$work/scenario.txt" <<SCENARIO
set SendUrl $url&run=$run
set BlockSize 1024
set AllowSize $((megabytes * 1024 + 1))
set AllowExt bin
add $winfile
click upload
limit $((megabytes * 1000 + 120000))
wait OnUpload(endall,
SCENARIO
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/rss.txt" \
    wine "$PELMORA_BUILD_WIN64/tools/controlhost/host_win/controlhost.exe" \
    "$(winepath -w "$work/scenario.txt")" "$(winepath -w "$work/events.txt")" >/dev/null
  control_ms+=($(( ($(date +%s%N) - start) / 1000000 )))
  control_kb+=("$(tail -n1 "$work/rss.txt")")
  saved=$(sed -nE 's/^OnUpload\(endall,.*::([^|)]*)\)$/\1/p' "$work/events.txt" | tr -d '\r')
  take_stored "$saved"
done

# The bare page: the same blocks through the same request object, with no control in between.
boundary=---------------------------7d510123456789
python3 - "$work/body.bin" "$winfile" "$boundary" <<'BODY'
import sys
out, path, b = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
field = b'\r\nContent-Disposition: form-data; name="'
open(out, 'wb').write(b'--' + b + field + b'originalfile"\r\n\r\n' + path + b'\r\n--' + b + field +
                      b'uploadfile"; filename="' + path + b'"\r\nContent-Type: application/octet-stream\r\n\r\n' +
                      bytes(1048576) + b'\r\n--' + b + b'--\r\n')
BODY
page=$(/usr/bin/time -f '%M' -o "$work/page-rss.txt" wine "$PELMORA_BUILD_WIN64/tools/pagehost_win/pagehost.exe" \
  "$(winepath -w "$root/bench/upload_blocks_page.js")" "$url&page=1" "$(winepath -w "$work/body.bin")" "$boundary" \
  "$megabytes" | tr -d '\r')
page_ms=$(sed -nE 's/^elapsed_ms ([0-9]+) .*/\1/p' <<<"$page")
page_kb=$(tail -n1 "$work/page-rss.txt")
take_stored "$(sed -nE 's/^elapsed_ms [0-9]+ stored (.*)$/\1/p' <<<"$page")"

curl_ms=()
blocks=$megabytes
for run in $(seq "$runs"); do
  start=$(date +%s%N)
  form=(-F "originalfile=$curlname" -F "uploadfile=@$work/block.bin;filename=$curlname;type=application/octet-stream")
  # The first block opens the partial file and is answered with its name; the others name it.
  name=$(curl -s -f -H 'Expect:' "${form[@]}" "$url&curl=$run&rnd=0")
  : >"$work/curl.cfg"
  for block in $(seq 2 "$blocks"); do
    flag=""
    [ "$block" = "$blocks" ] && flag="&blockflag=end"
    {
      [ "$block" = 2 ] || echo "next"
      echo "url = \"$url&curl=$run&blockfile=$name$flag&rnd=$block\""
      echo "form = \"originalfile=$curlname\""
      echo "form = \"uploadfile=@$work/block.bin;filename=$curlname;type=application/octet-stream\""
      echo "header = \"Expect:\""
      echo "silent"
      echo "fail"
      echo "output = /dev/null"
    } >>"$work/curl.cfg"
  done
  if [ "$blocks" -gt 1 ]; then curl -K "$work/curl.cfg"; fi
  curl_ms+=($(( ($(date +%s%N) - start) / 1000000 )))
  take_stored "$name"
done

python3 - "$megabytes" "${control_ms[*]}" "${control_kb[*]}" "${curl_ms[*]}" "$page_ms" "$page_kb" <<'PY'
import statistics, sys
mb = int(sys.argv[1])
control, rss, curl = ([int(v) for v in a.split()] for a in sys.argv[2:5])
page_ms, page_kb = int(sys.argv[5]), int(sys.argv[6])
def line(name, values):
    m = statistics.median(values)
    print("  %-8s elapsed_ms median %d (%d..%d), %.0f MB/s" % (name, m, min(values), max(values), mb * 1000.0 / max(m, 1)))
line("control", control)
print("  control peak resident KB median %d (%d..%d)" % (statistics.median(rss), min(rss), max(rss)))
print("  bare page (no control; same request object, blocks and server; 1 run): elapsed_ms %d, %.0f MB/s, "
      "peak resident KB %d" % (page_ms, mb * 1000.0 / max(page_ms, 1), page_kb))
line("curl", curl)
print("  ratio control / curl: %.2f" % (statistics.median(control) / max(statistics.median(curl), 1)))
PY
