#!/usr/bin/env python3
"""Benchmark figures of the shell scripts as the median of several runs with their spread.

  bench_median.py summary LABEL UNIT VALUE...       "LABEL: median 812 ms (790-845, 5 runs)"
  bench_median.py ratio LABEL A_VALUES B_VALUES     "LABEL: 2.31x (2.10-2.52)": median of A over
                                                    median of B, and the lowest and highest ratio
                                                    any pairing of their runs could give
  bench_median.py median VALUE...                   the median alone, for later arithmetic
  bench_median.py time RUNS LABEL -- COMMAND...     runs COMMAND RUNS times (at least 5), prints
                                                    the summary of its wall-clock seconds; stops
                                                    at the first run that fails

A_VALUES and B_VALUES are each one argument of blank-separated numbers ("812 790 845 ...").
"""
import statistics
import subprocess
import sys
import time

MINIMUM_RUNS = 5


def numbers(values):
    return [float(v) for v in values]


def spread_text(values, unit=""):
    unit = " " + unit if unit else ""
    return "median %s%s (%s-%s, %d runs)" % (
        fmt(statistics.median(values)), unit, fmt(min(values)), fmt(max(values)), len(values))


def fmt(value):
    if value >= 100:
        return "%.0f" % value
    if value >= 1:
        return "%.2f" % value
    return "%.3f" % value


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    command = argv[1]
    if command == "summary" and len(argv) >= 5:
        values = numbers(argv[4:])
        warn_if_few(values)
        print("%s: %s" % (argv[2], spread_text(values, argv[3])))
    elif command == "ratio" and len(argv) == 5:
        a, b = numbers(argv[3].split()), numbers(argv[4].split())
        print("%s: %.2fx (%.2f-%.2f)" % (argv[2], statistics.median(a) / statistics.median(b),
                                         min(a) / max(b), max(a) / min(b)))
    elif command == "median" and len(argv) >= 3:
        print(fmt(statistics.median(numbers(argv[2:]))))
    elif command == "time" and len(argv) >= 6 and argv[4] == "--":
        runs = max(int(argv[2]), MINIMUM_RUNS)
        seconds = []
        for _ in range(runs):
            start = time.monotonic()
            result = subprocess.run(argv[5:], stdout=subprocess.DEVNULL)
            if result.returncode != 0:
                sys.exit("%s: run failed with exit code %d" % (argv[3], result.returncode))
            seconds.append(time.monotonic() - start)
        print("%s: %s" % (argv[3], spread_text(seconds, "s")))
    else:
        sys.exit(__doc__)


def warn_if_few(values):
    if len(values) < MINIMUM_RUNS:
        print("(only %d runs: fewer than %d give no honest median)" % (len(values), MINIMUM_RUNS))


if __name__ == "__main__":
    main(sys.argv)
