#!/usr/bin/env bash
# Runs every test: the native tree, then the Windows tree under Wine. Ends with one summary.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PELMORA_BUILD:-$root/build}
jobs=${PELMORA_JOBS:-$(nproc)}
export PELMORA_BUILD_WIN64=$build/win64

status=0
junit_files=()
# Runs ctest in a build tree with its results written as JUnit XML; the summary is read from those files.
run_ctest() {  # run_ctest <build dir> <junit file> [ctest arguments...]
  local dir=$1 junit=$2
  shift 2
  rm -f "$junit"
  (cd "$dir" && ctest --output-junit "$junit" "$@")
}

echo "== native tests"
run_ctest "$build/native" "$build/native-junit.xml" -j "$jobs" --output-on-failure || status=1
junit_files+=("$build/native-junit.xml")

if [ -x "$root/scripts/fuzz.sh" ]; then
  echo "== fuzz targets (bounded)"
  PELMORA_JUNIT="$build/fuzz-junit.xml" "$root/scripts/fuzz.sh" || status=1
  junit_files+=("$build/fuzz-junit.xml")
fi

echo "== Windows tests under Wine"
(
  source "$root/scripts/wine-session.sh"
  run_ctest "$build/win64" "$build/win64-junit.xml" -j "$jobs" --output-on-failure
) || status=1
junit_files+=("$build/win64-junit.xml")

echo
echo "test: ran in $SECONDS s"
python3 "$root/scripts/junit_summary.py" "${junit_files[@]}" || status=1
exit $status
