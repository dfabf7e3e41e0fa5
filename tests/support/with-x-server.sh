#!/usr/bin/env bash
# Runs a command on a virtual X server of its own (Xvfb). The server picks a free display number
# itself and tells it (-displayfd), so tests that start at the same moment never share or fight over
# a display, as `xvfb-run -a` lets them. The server is stopped at the end.
#   tests/support/with-x-server.sh [WIDTHxHEIGHTxDEPTH] COMMAND [ARGUMENTS...]
set -euo pipefail

screen=1024x768x24
if [[ "${1:-}" =~ ^[0-9]+x[0-9]+x[0-9]+$ ]]; then
    screen=$1
    shift
fi

dir="$(mktemp -d "${TMPDIR:-/tmp}/velloria-xvfb-XXXXXX")"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
stop() {
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    rm -rf "$dir"
}
trap stop EXIT

# Ready once it has written its display number (at most 20 s).
for _ in $(seq 200); do
    [[ -s "$dir/display" ]] && break
    if ! kill -0 "$server" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
display="$(head -n 1 "$dir/display")"
[[ -n "$display" ]] || { echo "Xvfb gave no display number" >&2; exit 1; }
export DISPLAY=":$display"
unset WAYLAND_DISPLAY

status=0
"$@" || status=$?
exit "$status"
