#!/usr/bin/env bash
# Runs every test: the native tree, then the Windows tree under Wine. Ends with one summary.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PELMORA_BUILD:-$root/build}
jobs=${PELMORA_JOBS:-$(nproc)}
export PELMORA_BUILD_WIN64=$build/win64

passed=0
failed=0
status=0
count() {  # adds a log's summary to the totals: ctest's "x tests failed out of y" or a plain "N passed, N failed"
  local line bad total
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -n1)
  if [ -n "$line" ]; then
    bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
    return
  fi
  line=$(grep -E '^([A-Za-z]+: )?[0-9]+ passed, [0-9]+ failed' "$1" | tail -n1)
  if [ -n "$line" ]; then
    passed=$((passed + $(sed -E 's/^([A-Za-z]+: )?([0-9]+) passed.*/\2/' <<<"$line")))
    failed=$((failed + $(sed -E 's/.* ([0-9]+) failed.*/\1/' <<<"$line")))
    return
  fi
  echo "test: no summary in $1"
  status=1
}

echo "== native tests"
(cd "$build/native" && ctest -j "$jobs" --output-on-failure) 2>&1 | tee "$build/native-ctest.log"
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1
count "$build/native-ctest.log"

if [ -x "$root/scripts/fuzz.sh" ]; then
  echo "== fuzz targets (bounded)"
  "$root/scripts/fuzz.sh" 2>&1 | tee "$build/fuzz.log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || status=1
  count "$build/fuzz.log"
fi

echo "== Windows tests under Wine"
(
  source "$root/scripts/wine-session.sh"
  cd "$build/win64" && ctest -j "$jobs" --output-on-failure
) 2>&1 | tee "$build/win64-ctest.log"
[ "${PIPESTATUS[0]}" -eq 0 ] || status=1
count "$build/win64-ctest.log"

echo
echo "test: ran in $SECONDS s"
echo "Total: $passed passed, $failed failed"
[ "$failed" -eq 0 ] || status=1
exit $status
