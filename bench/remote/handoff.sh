#!/usr/bin/env bash
# Times what the executable's first stage adds before a player starts when songs are named and no
# player runs: the session-bus connection and the hand-off call that the bus answers at once ("no
# such name"). The executable runs from a folder of its own without the player library, so each run
# ends right where a player would be loaded; the same run with a switch first ("/NOVERWARN", which
# is never handed over) is the baseline. Prints the median of 50 runs of each and the difference.
#   bench/remote/handoff.sh [build folder]     (default: build/bench, a release build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$here/build/bench}"
[[ -x "$build/bin/velloria" ]] || { echo "no executable at $build/bin/velloria (build: cmake -B build/bench -DCMAKE_BUILD_TYPE=Release && ninja -C build/bench)"; exit 1; }
if [[ -z "${BENCH_INSIDE_BUS:-}" ]]; then
    BENCH_INSIDE_BUS=1 exec dbus-run-session -- "$0" "$build"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$build/bin/velloria" "$work/velloria"
touch "$work/song.wav"
cd "$work"
hyperfine -N --warmup 5 --runs 50 -i --export-json "$work/runs.json" \
    "$work/velloria /NOVERWARN song.wav" "$work/velloria song.wav" >/dev/null 2>&1
python3 - "$work/runs.json" <<'PY'
import json, statistics, sys
results = json.load(open(sys.argv[1]))["results"]
medians = [statistics.median(r["times"]) * 1000 for r in results]
print(f"first stage, a switch first (no hand-off)   median {medians[0]:6.2f} ms")
print(f"first stage, songs only, no player running  median {medians[1]:6.2f} ms")
print(f"hand-off attempt adds                             {medians[1] - medians[0]:6.2f} ms")
PY
