#!/usr/bin/env bash
# Checks that every C++ file of the project is laid out as .clang-format says, with the
# clang-format that set-up installs (its layout changes between versions). With --fix, lays
# them out instead.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=clang-format-14
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [[ ${1:-} == --fix ]]; then
  "$formatter" -i "${files[@]}"
  exit 0
fi
if ! "$formatter" --dry-run --Werror "${files[@]}"; then
  echo "Some files are not laid out as .clang-format says: scripts/check-style.sh --fix lays them out." >&2
  exit 1
fi
