#!/usr/bin/env bash
# Runs a command as a client of a Wayland compositor of its own: weston's headless back end with its
# software renderer (so that screenshots have pixels), on a socket in a private runtime folder. The
# command sees WAYLAND_DISPLAY and QT_QPA_PLATFORM=wayland and no X display. Ends as skipped (77)
# where weston or Qt's Wayland plugin is missing (tools/install-deps.sh installs both).
#   tests/support/with-weston.sh [WIDTHxHEIGHT] COMMAND [ARGUMENTS...]
set -euo pipefail

size=1024x768
if [[ "${1:-}" =~ ^[0-9]+x[0-9]+$ ]]; then
    size=$1
    shift
fi
if ! command -v weston >/dev/null; then
    echo "SKIPPED: no weston (apt-get install weston)"
    exit 77
fi
plugin="$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)"
if ! ls "$plugin"/platforms/libqwayland*.so >/dev/null 2>&1; then
    echo "SKIPPED: no Qt Wayland platform plugin in $plugin (apt-get install qt6-wayland)"
    exit 77
fi

runtime="$(mktemp -d "${TMPDIR:-/tmp}/velloria-weston-XXXXXX")"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
socket=wayland-velloria
# --debug lets weston-screenshooter take pictures of the output.
weston --backend=headless-backend.so --use-pixman --socket="$socket" --width="${size%x*}" \
    --height="${size#*x}" --idle-time=0 --debug >"$runtime/weston.log" 2>&1 &
server=$!
stop() {
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    rm -rf "$runtime"
}
trap stop EXIT

for _ in $(seq 200); do
    [[ -S "$runtime/$socket" ]] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "weston did not start:" >&2
        cat "$runtime/weston.log" >&2
        exit 1
    fi
    sleep 0.1
done
[[ -S "$runtime/$socket" ]] || { echo "weston opened no socket" >&2; exit 1; }
export WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
unset DISPLAY

status=0
"$@" || status=$?
exit "$status"
