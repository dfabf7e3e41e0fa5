#!/usr/bin/env bash
# Times "velloria --send" as another program runs it: process start, bus connection, the call and
# its reply, against a headless player hosted by bench_remote --serve, on a private session bus.
#   bench/remote/send.sh [build folder]     (default: build/bench, a release build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$here/build/bench}"
if [[ -z "${BENCH_INSIDE_BUS:-}" ]]; then
    BENCH_INSIDE_BUS=1 exec dbus-run-session -- "$0" "$build"
fi
"$build/bench/bench_remote" --serve >/dev/null &
server=$!
trap 'kill $server' EXIT
for _ in $(seq 50); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.velloria.Velloria023Msg 2>/dev/null | grep -q true && break
    sleep 0.1
done
hyperfine --warmup 3 --runs 30 "$build/bin/velloria --send 401" "$build/bin/velloria --send 402"
