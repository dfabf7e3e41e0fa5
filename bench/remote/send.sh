#!/usr/bin/env bash
# Times "velloria --send" as another program runs it: process start, bus connection, the call and
# its reply. The player is the real one, under a virtual X server and on a private session bus,
# playing two WAV songs (null output, fading on); every "next" (204) starts a fade-out, so the calls
# arrive while a fade runs. Prints the median and the slowest of 30 calls, then the same with no
# player running.
#   bench/remote/send.sh [build folder]     (default: build/bench, a release build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$here/build/bench}"
player="$build/bin/velloria"
[[ -x "$player" ]] || { echo "no player at $player (build: cmake -B build/bench -DCMAKE_BUILD_TYPE=Release && ninja -C build/bench)"; exit 1; }
if [[ -z "${BENCH_INSIDE_BUS:-}" ]]; then
    BENCH_INSIDE_BUS=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$0" "$build"
fi

work="$(mktemp -d)"
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# Prints "LABEL  median N ms  slowest N ms  (N calls)" for 30 calls of "velloria --send 204".
time_send() {
    hyperfine -N --warmup 3 --runs 30 -i --export-json "$work/runs.json" "$player --send 204" >/dev/null 2>&1
    python3 - "$1" "$work/runs.json" <<'PY'
import json, statistics, sys
times = json.load(open(sys.argv[2]))["results"][0]["times"]
print(f"{sys.argv[1]:<22} median {statistics.median(times) * 1000:6.1f} ms   slowest {max(times) * 1000:6.1f} ms   ({len(times)} calls)")
PY
}

for name in one two; do
    sox -q -n -r 44100 -c 2 -b 16 "$work/$name.wav" synth 600 sine 440 vol 0.2
done
printf 'OutputMode=1\r\nRepeatMode=1\r\nFading=1\r\nAutoPlay=1\r\n' >"$work/velloria.ini"
printf '%s\r\n%s\r\n' "$work/one.wav" "$work/two.wav" >"$work/velloria.m3u"
"$player" "/BASE=$work/velloria" /NOVERWARN >"$work/player.log" 2>&1 &
pid=$!
for _ in $(seq 300); do
    [[ "$(playerctl -p velloria status 2>/dev/null)" == Playing ]] && break
    sleep 0.1
done
[[ "$(playerctl -p velloria status 2>/dev/null)" == Playing ]] || { echo "the player does not play:"; cat "$work/player.log"; exit 1; }

time_send "player during a fade"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
time_send "no player running"
