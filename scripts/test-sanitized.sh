#!/usr/bin/env bash
# Builds the whole tree again into ./build-sanitize with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test there; leaks are detected too. Any report
# fails the test that caused it (tests/CMakeLists.txt sets the sanitizers' options).
# Expects the packages of scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/timed.sh

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVIREL_WERROR=ON \
  -DKAVIREL_SANITIZE=ON >/dev/null
timed "sanitized build" cmake --build build-sanitize --parallel "$(nproc)"
timed "sanitized tests" ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)"
# Run on its own, it prints its times; sourced by scripts/test.sh, that script does.
[ "${BASH_SOURCE[0]}" != "$0" ] || timed_summary
