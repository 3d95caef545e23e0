#!/usr/bin/env bash
# Runs the editor's main job as a page would: a JScript page under Wine, through our page host.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PELMORA_BUILD:-$root/build}
export PELMORA_BUILD_WIN64=$build/win64
source "$root/scripts/wine-session.sh"
wine "$build/win64/tools/pagehost/pagehost.exe" "$(winepath -w "$root/demo/editor_page.js")"
