#!/usr/bin/env bash
# Runs a command on the current X display with the openbox window manager in charge: windows get
# frames, focus and placement from a real window manager. Openbox is stopped at the end.
#   tests/support/with-openbox.sh COMMAND [ARGUMENTS...]
set -euo pipefail

config="$(mktemp -d "${TMPDIR:-/tmp}/velloria-openbox-XXXXXX")"
openbox --sm-disable >"$config/openbox.log" 2>&1 &
wm=$!
stop() {
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    rm -rf "$config"
}
trap stop EXIT

# Ready once it announces itself on the root window (at most 20 s).
for _ in $(seq 200); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        break
    fi
    if ! kill -0 "$wm" 2>/dev/null; then
        echo "openbox did not start:" >&2
        cat "$config/openbox.log" >&2
        exit 1
    fi
    sleep 0.1
done
status=0
"$@" || status=$?
exit "$status"
