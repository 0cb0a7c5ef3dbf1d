#!/usr/bin/env bash
# Builds into ./build (warnings are errors): the targets named, or everything when none is.
# The folder is configured on the first build only; later builds keep its cache and settings
# (CMake reconfigures by itself when a CMakeLists.txt changes).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVIREL_WERROR=ON >/dev/null
fi
targets=()
[ "$#" -eq 0 ] || targets=(--target "$@")
cmake --build build --parallel "$(nproc)" "${targets[@]}"
