#!/usr/bin/env bash
# Builds the whole tree again into ./build-sanitize with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test there; leaks are detected too. Any report
# fails the test that caused it (tests/CMakeLists.txt sets the sanitizers' options).
# Expects the packages of scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVIREL_WERROR=ON \
  -DKAVIREL_SANITIZE=ON >/dev/null
cmake --build build-sanitize --parallel "$(nproc)"
ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)"
