#!/usr/bin/env bash
# Starts or stops the local upload server for the Windows tests (a ctest fixture).
#   serve_for_tests.sh start DIR   server on 127.0.0.1, files under DIR/store, GET from DIR/static,
#                                  port in DIR/port
#   serve_for_tests.sh stop DIR
set -euo pipefail
action=$1
dir=$2
here=$(cd "$(dirname "$0")" && pwd)
case "$action" in
  start)
    [ -f "$dir/pid" ] && kill "$(cat "$dir/pid")" 2>/dev/null || true
    rm -rf "$dir"
    mkdir -p "$dir/store" "$dir/static"
    python3 -B "$here/upload_server.py" --port 0 --store "$dir/store" --static "$dir/static" --silent-seconds 30 \
      >"$dir/port" 2>"$dir/server.log" &
    echo $! >"$dir/pid"
    for _ in $(seq 100); do [ -s "$dir/port" ] && exit 0; sleep 0.1; done
    echo "upload server did not start: $(cat "$dir/server.log")" >&2
    exit 1
    ;;
  stop)
    [ -f "$dir/pid" ] && kill "$(cat "$dir/pid")" 2>/dev/null || true
    rm -f "$dir/pid"
    ;;
esac
