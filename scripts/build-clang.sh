#!/usr/bin/env bash
# Builds the whole tree with Clang into ./build-clang (warnings are errors). Clang 19 is the
# first of Debian's that offers std::expected with Debian's libstdc++.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang-19
cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVIREL_WERROR=ON \
  -DCMAKE_CXX_COMPILER=clang++-19 >/dev/null
cmake --build build-clang --parallel "$(nproc)"
