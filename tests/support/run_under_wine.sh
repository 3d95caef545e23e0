#!/usr/bin/env bash
# The emulator of the Windows tree (CMAKE_CROSSCOMPILING_EMULATOR): runs a program under Wine as
# ctest asks. When the program ends with anything but success, a line on standard error says with
# which exit status, so a test that died without a word still tells ctest's output something.
# Wine hands on only the low 8 bits of a Windows exit code (0xC0000005 arrives as 5); the test
# programs' own main() prints the whole exception code when they crash.
wine "$@"
status=$?
if [ "$status" -ne 0 ]; then
  note=""
  [ "$status" -gt 128 ] && note=" (signal $((status - 128)) if Wine itself was killed)"
  echo "wine: $(basename "$1") ended with exit status $status$note" >&2
fi
exit "$status"
