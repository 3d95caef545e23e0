#!/usr/bin/env bash
# The emulator of the Windows tree (CMAKE_CROSSCOMPILING_EMULATOR): runs a program under Wine as
# ctest asks. When the program ends with anything but success, a line on standard error says with
# which exit status, so a test that died without a word still tells ctest's output something.
# Wine hands on only the low 8 bits of a Windows exit code (0xC0000005 arrives as 5); the test
# programs' own main() prints the whole exception code when they crash.
#
# Under load Wine now and then loses a process while starting it: it ends at once, having written
# nothing (in the test programs it shows as CreateProcess failing with ERROR_INTERNAL_ERROR). A
# GoogleTest program (a --gtest_ argument) always writes to standard output before any test runs,
# so one that failed without writing anything never ran a test: it is started again, at most
# twice, and each new start is said on standard error.
set -o pipefail
gtest=false
for argument in "$@"; do
  case "$argument" in --gtest_*) gtest=true ;; esac
done
stdout_copy=$(mktemp)
trap 'rm -f "$stdout_copy"' EXIT

for attempt in 1 2 3; do
  wine "$@" | tee "$stdout_copy"
  status=${PIPESTATUS[0]}
  if [ "$status" -eq 0 ] || [ "$gtest" = false ] || [ -s "$stdout_copy" ] || [ "$attempt" -eq 3 ]; then
    break
  fi
  echo "wine: $(basename "$1") ended with exit status $status before writing anything; starting it again" >&2
done

if [ "$status" -ne 0 ]; then
  note=""
  [ "$status" -gt 128 ] && note=" (signal $((status - 128)) if Wine itself was killed)"
  echo "wine: $(basename "$1") ended with exit status $status$note" >&2
fi
exit "$status"
