#!/usr/bin/env bash
# Runs a command against a private sound server: inside its own session bus, PipeWire with its
# PulseAudio server (pipewire-pulse) and session manager (wireplumber), a null sink "nullsink" as
# the default sink, and a private runtime folder. Everything started here is stopped at the end.
#   tests/support/with-pipewire.sh COMMAND [ARGUMENTS...]
set -euo pipefail

if [[ "${1:-}" != "--inside-session" ]]; then
    runtime="$(mktemp -d "${TMPDIR:-/tmp}/velloria-pipewire-XXXXXX")"
    chmod 700 "$runtime"
    trap 'rm -rf "$runtime"' EXIT
    export XDG_RUNTIME_DIR="$runtime" XDG_STATE_HOME="$runtime/state" XDG_CONFIG_HOME="$runtime/config"
    export PIPEWIRE_RUNTIME_DIR="$runtime" PULSE_RUNTIME_PATH="$runtime/pulse"
    unset PULSE_SERVER PIPEWIRE_REMOTE
    status=0
    dbus-run-session -- "$0" --inside-session "$@" || status=$?
    exit "$status"
fi
shift

pids=()
stop_all() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap stop_all EXIT

log="$XDG_RUNTIME_DIR/server.log"
pipewire >>"$log" 2>&1 &
pids+=($!)
# The session manager connects to PipeWire's socket: wait until it is there.
for _ in $(seq 100); do
    if [[ -S "$PIPEWIRE_RUNTIME_DIR/pipewire-0" ]]; then break; fi
    sleep 0.1
done
wireplumber >>"$log" 2>&1 &
pids+=($!)
pipewire-pulse >>"$log" 2>&1 &
pids+=($!)

# Wait (at most ten seconds) for the PulseAudio server to answer.
for _ in $(seq 100); do
    if pactl info >/dev/null 2>&1; then break; fi
    sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
    echo "with-pipewire: the sound server did not start" >&2
    cat "$log" >&2
    exit 1
fi
pactl load-module module-null-sink sink_name=nullsink >/dev/null
pactl set-default-sink nullsink

status=0
"$@" || status=$?
exit "$status"
