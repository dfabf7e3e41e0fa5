# The start of the benches that run the player under a virtual X server; they source this file
# before anything else, passing on their own arguments:
#   source "$(dirname "${BASH_SOURCE[0]}")/../common/start-player.sh"
# Takes the player from the first argument (default build/bench/bin/velloria, a release build) and
# stops when there is none, runs the calling script again under xvfb-run when it is not inside one
# (with a private session bus of its own when BENCH_SESSION_BUS is set), and then sets `here` (the
# source tree), `player`, `work` (a temporary folder removed on exit) and `clk_tck` (clock ticks per
# second), and defines cpu_ticks PID (user and system CPU ticks so far).
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
player="${1:-$here/build/bench/bin/velloria}"
[[ -x "$player" ]] || { echo "no player at $player (build: cmake -B build/bench -DCMAKE_BUILD_TYPE=Release && ninja -C build/bench)"; exit 1; }

if [[ -z "${BENCH_INSIDE_XVFB:-}" ]]; then
    bus=()
    [[ -n "${BENCH_SESSION_BUS:-}" ]] && bus=(dbus-run-session --)
    BENCH_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "${bus[@]}" "$0" "$player" "${@:2}"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
clk_tck="$(getconf CLK_TCK)"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
