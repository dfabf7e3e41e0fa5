#!/bin/sh
# Runs a test program on the X server given by DISPLAY with the desktop's tray as the first
# argument names it: "trayer" starts trayer's panel as the tray (the test waits until the tray is
# there), "none" leaves the desktop without a tray.
set -eu
host=$1
shift
case "$host" in
trayer)
    trayer --edge top --align right --widthtype pixel --width 100 --height 24 >/dev/null 2>&1 &
    panel=$!
    "$@" && status=0 || status=$?
    kill "$panel" 2>/dev/null || true
    exit "$status"
    ;;
none)
    exec "$@"
    ;;
*)
    echo "unknown tray host: $host" >&2
    exit 2
    ;;
esac
