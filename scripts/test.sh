#!/usr/bin/env bash
# Sets up, builds and runs every test, headless, then runs them all again in a build with the
# address, undefined-behaviour and leak sanitizers. The tests start the services they need.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's spreadsheet too (about 80 MB to fetch, under two minutes to install): a test opens the
# exported CSV files with it.
scripts/setup.sh libreoffice-calc
scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
scripts/test-sanitized.sh
