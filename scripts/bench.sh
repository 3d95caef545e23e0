#!/usr/bin/env bash
# Benchmarks, each printed against its peer measured in the same run. No test asserts a time.
# Every figure, ours and the peer's, is the median of PELMORA_BENCH_RUNS runs (at least 5) with
# the lowest and highest run beside it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PELMORA_BUILD:-$root/build}
export PELMORA_BENCH_RUNS=${PELMORA_BENCH_RUNS:-5}
median=$root/scripts/bench_median.py
echo "Machine: $(nproc) cores available to the benchmarks ($(nproc --all) in all), $(uname -m)"
export PELMORA_BUILD_WIN64=$build/win64
work=$build/bench
rm -rf "$work"
mkdir -p "$work"

source "$root/scripts/wine-session.sh"
server=$work/server
"$root/tests/server/serve_for_tests.sh" start "$server"
trap '"$root/tests/server/serve_for_tests.sh" stop "$server"; pelmora_wine_cleanup' EXIT
port=$(cat "$server/port")
url="http://127.0.0.1:$port/upload.asp?id=bench&action=local&type=local"

echo "== local upload: 200 files of 256 KB, LocalUpload under Wine against the platform floor and curl, one by one, same server"
mkdir -p "$work/files"
python3 -c "
import os, sys
for i in range(1, 201):
    open(os.path.join(sys.argv[1], 'f%03d.png' % i), 'wb').write(os.urandom(256 * 1024))
" "$work/files"
winfolder=$(winepath -w "$work/files" | tr '\\' '/')
for i in $(seq -f '%03g' 1 200); do printf '<img src="file:///%s/f%s.png">\n' "$winfolder" "$i"; done > "$work/page.html"
# The floor: the same request object posting the same bodies, built beforehand, from a page script.
boundary=---------------------------7d510123456789
mkdir -p "$work/bodies"
python3 - "$work/files" "$work/bodies" "$winfolder" "$boundary" <<'EOF'
import os, sys
files, bodies, folder, b = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4].encode()
for i in range(1, 201):
    path = ('%s/f%03d.png' % (folder, i)).encode()
    data = open(os.path.join(files, 'f%03d.png' % i), 'rb').read()
    field = b'\r\nContent-Disposition: form-data; name="'
    body = (b'--' + b + field + b'originalfile"\r\n\r\n' + path + b'\r\n--' + b + field + b'uploadfile"; filename="' +
            path + b'"\r\nContent-Type: application/octet-stream\r\n\r\n' + data + b'\r\n--' + b + b'--\r\n')
    open(os.path.join(bodies, 'body%03d.bin' % i), 'wb').write(body)
EOF
page_ms=() floor_ms=() curl_ms=()
for run in $(seq 1 "$PELMORA_BENCH_RUNS"); do
  page=$(wine "$build/win64/tools/pagehost_win/pagehost.exe" "$(winepath -w "$root/bench/upload_page.js")" \
    "http://127.0.0.1:$port/upload.asp?id=bench" "$(winepath -w "$work/page.html")")
  echo "  run $run LocalUpload: $page"
  page_ms+=("$(sed -E 's/elapsed_ms ([0-9]+).*/\1/' <<<"$page")")
  floor=$(wine "$build/win64/tools/pagehost_win/pagehost.exe" "$(winepath -w "$root/bench/upload_floor_page.js")" \
    "$url" "$(winepath -w "$work/bodies")" 200 "$boundary")
  echo "  run $run platform floor (prebuilt bodies, same request object): $floor"
  floor_ms+=("$(sed -E 's/elapsed_ms ([0-9]+).*/\1/' <<<"$floor")")
  start=$(date +%s%N)
  for i in $(seq -f '%03g' 1 200); do
    path="$winfolder/f$i.png"
    code=$(curl -s -o /dev/null -w '%{http_code}' -H 'Expect:' -F "originalfile=$path" \
      -F "uploadfile=@$work/files/f$i.png;filename=$path;type=application/octet-stream" "$url&rnd=$i")
    [ "$code" = 200 ] || { echo "curl upload $i answered $code"; exit 1; }
  done
  curl_ms+=("$(( ($(date +%s%N) - start) / 1000000 ))")
  echo "  run $run curl: elapsed_ms ${curl_ms[-1]} (server holds $(ls "$server/store" | wc -l) files)"
done
python3 "$median" summary "  LocalUpload" ms "${page_ms[@]}"
python3 "$median" summary "  platform floor" ms "${floor_ms[@]}"
python3 "$median" summary "  curl" ms "${curl_ms[@]}"
python3 "$median" ratio "  ratio LocalUpload / floor" "${page_ms[*]}" "${floor_ms[*]}"
python3 "$median" ratio "  ratio LocalUpload / curl" "${page_ms[*]}" "${curl_ms[*]}"
python3 "$median" ratio "  ratio floor / curl" "${floor_ms[*]}" "${curl_ms[*]}"

echo "== regular-expression functions on a 4 MB HTML text, against VBScript.RegExp under Wine"
wine "$build/win64/activex/core/regex/bench/regex_bench.exe" "$PELMORA_BENCH_RUNS"

# The native benchmarks share one optimised tree without sanitizers (timing under ASan says little).
release=$build/release
if [ ! -f "$release/build.ninja" ]; then
  cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORA_SANITIZE=OFF >/dev/null
fi
for extra in "$root"/scripts/bench.d/*.sh; do
  [ -x "$extra" ] && "$extra" "$release"
done
