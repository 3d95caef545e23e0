#!/usr/bin/env bash
# Starts or stops the local upload server for the Windows tests (a ctest fixture).
#   serve_for_tests.sh start DIR   server on 127.0.0.1, files under DIR/store, GET from DIR/static,
#                                  port in DIR/port
#   serve_for_tests.sh stop DIR
set -euo pipefail
action=$1
dir=$2
here=$(cd "$(dirname "$0")" && pwd)
# Stops the server that DIR/pid names, if that process is still this server: a number left by a
# run that never stopped may belong to another process by now.
stop_server() {
  [ -f "$dir/pid" ] || return 0
  local pid
  pid=$(cat "$dir/pid")
  if [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF -- "--store $dir/store"; then
    kill "$pid" 2>/dev/null || true
  fi
  rm -f "$dir/pid"
}

case "$action" in
  start)
    stop_server
    rm -rf "$dir"
    mkdir -p "$dir/store" "$dir/static"
    python3 -B "$here/upload_server.py" --port 0 --store "$dir/store" --static "$dir/static" --silent-seconds 30 \
      >"$dir/port" 2>"$dir/server.log" &
    echo $! >"$dir/pid"
    # A loaded machine (eight Wine programs starting at once) can take seconds to start Python.
    for _ in $(seq 600); do [ -s "$dir/port" ] && exit 0; sleep 0.1; done
    echo "upload server did not start: $(cat "$dir/server.log")" >&2
    exit 1
    ;;
  stop)
    stop_server
    ;;
esac
