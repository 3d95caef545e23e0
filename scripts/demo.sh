#!/usr/bin/env bash
# The editor's main job as a page runs it: a JScript page under Wine (through our page host)
# has the library upload the local pictures of an HTML text to a local upload server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PELMORA_BUILD:-$root/build}
export PELMORA_BUILD_WIN64=$build/win64
demo=$build/demo
server=$demo/server

source "$root/scripts/wine-session.sh"
"$root/tests/server/serve_for_tests.sh" start "$server"
trap '"$root/tests/server/serve_for_tests.sh" stop "$server"; pelmora_wine_cleanup' EXIT
port=$(cat "$server/port")

# A few pictures, referenced with a duplicate and a missing file.
mkdir -p "$demo/pictures"
python3 - "$demo/pictures" <<'PY'
import os, sys, zlib, struct
def png(path, w, h, rgb):
    raw = b"".join(b"\0" + bytes(rgb) * w for _ in range(h))
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) \
        + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)
png(os.path.join(sys.argv[1], "red.png"), 40, 30, (220, 30, 30))
png(os.path.join(sys.argv[1], "green.png"), 20, 20, (30, 200, 30))
open(os.path.join(sys.argv[1], "photo.jpg"), "wb").write(os.urandom(50000))
PY
pictures="file:///$(winepath -w "$demo/pictures" | tr '\\' '/')"
cat > "$demo/page.html" <<HTML
<p>Report</p><img src="$pictures/red.png" border=0><br>
<img src="$pictures/green.png" border=0><br>
<p>Again:</p><img src="$pictures/red.png" border=0><br>
<img src="$pictures/photo.jpg" border=0><br>
<img src="$pictures/missing.png" border=0><br>
<a href="file:///C:/docs/report.htm#summary">Summary</a>
HTML

wine "$build/win64/tools/pagehost_win/pagehost.exe" "$(winepath -w "$root/demo/editor_page.js")" \
  "http://127.0.0.1:$port/upload.asp?id=demo" "$(winepath -w "$demo/page.html")"

echo
echo "Files on the server:"
for stored in "$server"/store/*; do
  name=${stored##*/}
  source_file="$demo/pictures/${name#*_}"
  if cmp -s "$stored" "$source_file"; then same="byte-identical to ${source_file##*/}"; else same="DIFFERS"; fi
  echo "  $name ($(stat -c %s "$stored") bytes, $same)"
done
