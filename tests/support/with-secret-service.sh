#!/bin/sh
# Runs a test program in a home folder of its own, removed afterwards, under a private session
# bus with an unlocked gnome-keyring Secret Service:
#   with-secret-service.sh <program> [arguments...]
# or with no session bus at all, so that no secret store answers:
#   with-secret-service.sh --none <program> [arguments...]
# KAVIREL_TEST_SECRET_SERVICE tells the program which of the two it runs under.
set -eu

mode=present
if [ "${1:-}" = "--none" ]; then
    mode=absent
    shift
fi

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/runtime"
export HOME="$home" XDG_RUNTIME_DIR="$home/runtime" XDG_DATA_HOME="$home/.local/share" \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    KAVIREL_TEST_SECRET_SERVICE="$mode"
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP

if [ "$mode" = absent ]; then
    "$@"
    exit
fi

# The password must not be empty, or the daemon asks a graphical prompter for one. The daemon
# ends with the session bus.
dbus-run-session -- sh -c '
    printf %s kavirel-test-keyring | gnome-keyring-daemon --unlock --components=secrets >/dev/null
    exec "$@"' sh "$@"
