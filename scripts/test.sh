#!/usr/bin/env bash
# Sets up, builds and runs every test, headless, then each benchmark once in its quick mode (a
# small data set in one round: a benchmark that cannot measure fails the run, its timings decide
# nothing), then the tests again in a build with the address, undefined-behaviour and leak
# sanitizers. The tests start the services they need. Prints how long each step took.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/timed.sh

# Debian's spreadsheet too (about 80 MB to fetch, under two minutes to install): a test opens the
# exported CSV files with it.
timed "set-up" scripts/setup.sh libreoffice-calc
timed "style" scripts/check-style.sh
timed "normal build" scripts/build.sh
timed "normal tests" ctest --test-dir build --output-on-failure --parallel "$(nproc)" -LE bench
# One after the other, each with the machine to itself, printing what it measured.
timed "quick benchmarks" ctest --test-dir build --verbose -L bench
source scripts/test-sanitized.sh
timed_summary
