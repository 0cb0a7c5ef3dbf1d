#!/usr/bin/env bash
# Sets up and builds what it runs, starts the stand-in web service on loopback with a seeded
# salon, and runs the app against it. The service stops when the app quits.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# Only what runs: the host, the App library it loads and the stand-in web service; the tests and
# benchmarks wait for scripts/test.sh.
scripts/build.sh Kavirel App kavirel-devservice

state="${XDG_STATE_HOME:-$HOME/.local/state}/kavirel"
mkdir -p "$state"
output=$(mktemp)
# The address search goes to the stand-in too, with a key made for this run.
places_key=$(tr -dc 'A-Za-z0-9_' </dev/urandom | head -c 39 || true)
build/bin/kavirel-devservice --port 0 --seed --db "$state/devservice.sqlite" \
  --places-key "$places_key" >"$output" &
service=$!
trap 'kill "$service" 2>/dev/null || true; rm -f "$output"' EXIT

address=""
for _ in $(seq 100); do
  address=$(grep -o 'http://127\.0\.0\.1:[0-9]*' "$output" | head -n 1 || true)
  [ -n "$address" ] && break
  sleep 0.1
done
[ -n "$address" ] || { echo "The stand-in web service did not start" >&2; cat "$output" >&2; exit 1; }
cat "$output"

# The demo salon's support contact fills the drawer's header, unless the caller gives one.
KAVIREL_SERVICE_BASE_ADDRESS="$address" KAVIREL_PLACES_BASE_ADDRESS="$address" \
  KAVIREL_PLACES_API_KEY="$places_key" \
  KAVIREL_SUPPORT_EMAIL="${KAVIREL_SUPPORT_EMAIL-soutien@toutouchic.ca}" \
  KAVIREL_SUPPORT_PHONE="${KAVIREL_SUPPORT_PHONE-514-555-0199}" \
  build/bin/Kavirel "$@"
