#!/usr/bin/env python3
"""Reads the JUnit files that ctest wrote (--output-junit) and prints one summary of them all.

A file that is missing or unreadable counts as a failure: the run that should have written it
did not finish. A test that could not be started ("notrun") counts as failed, a disabled one as
skipped. Exits 1 when anything failed.
"""
import sys
import xml.etree.ElementTree as ElementTree


def main(paths):
    passed, failed, skipped, broken = 0, [], 0, []
    for path in paths:
        try:
            suite = ElementTree.parse(path).getroot()
        except (OSError, ElementTree.ParseError) as error:
            broken.append(f"{path}: {error}")
            continue
        for case in suite.iter("testcase"):
            status = case.get("status", "run")
            if status == "disabled" or case.find("skipped") is not None:
                skipped += 1
            elif status in ("fail", "notrun") or case.find("failure") is not None:
                failed.append(case.get("name", "?"))
            else:
                passed += 1
    for name in failed:
        print(f"failed: {name}")
    for problem in broken:
        print(f"no results: {problem}")
    line = f"Total: {passed} passed, {len(failed)} failed"
    if skipped:
        line += f", {skipped} skipped"
    print(line)
    return 1 if failed or broken else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
