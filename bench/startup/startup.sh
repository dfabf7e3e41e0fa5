#!/usr/bin/env bash
# Starts the player under Xvfb, five times for each case, and reports the medians: when its first
# window (the splash) and its main window are mapped after launch, the time to the main window
# without the sound set-up's one-second settling wait (the start-up's own cost, which a bare Qt
# window started on the same server shows the floor of), the CPU time used until it is idle,
# resident memory once idle and the number of shared libraries mapped then; with an empty
# playlist (on the autodetected output and on the null output), with 32768 entries (and with them
# checked for missing songs, and with their titles shown), and with a command file of 100,000 items.
#   bench/startup/startup.sh [path to velloria]     (default: build/bench/bin/velloria, a release build)
# The X server is up before any clock starts (bench_map_watch connects first and starts the
# program); the settling wait is measured by the player's own timing marks at its start and end.
set -euo pipefail
# On a server of its own, with a session bus of its own as on a desktop (the player offers its
# remote control there at start).
BENCH_SESSION_BUS=1
source "$(dirname "${BASH_SOURCE[0]}")/../common/start-player.sh"
tools="$(cd "$(dirname "$player")/.." && pwd)/bench"
[[ -x "$tools/bench_map_watch" && -x "$tools/bench_bare_window" ]] ||
    { echo "no bench_map_watch or bench_bare_window in $tools (ninja -C build/bench bench_map_watch bench_bare_window)"; exit 1; }

runs=5
goal_beyond_wait=95 goal_cpu=100
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
ms_between() { echo $((($2 - $1) / 1000000)); }

# Waits until the process has used no CPU for half a second; prints its CPU ticks by then.
wait_idle() {
    local pid="$1" before after idle=0
    before=$(cpu_ticks "$pid")
    while ((idle < 5)); do
        sleep 0.1
        after=$(cpu_ticks "$pid")
        if ((after == before)); then idle=$((idle + 1)); else idle=0; before=$after; fi
    done
    echo "$before"
}

bare() {
    local i out pid start mapped values=()
    for ((i = 0; i < runs; i++)); do
        out="$("$tools/bench_map_watch" "Bare window" 60000 "$tools/bench_bare_window")" || { echo "bare window: no window"; return; }
        pid=$(awk '$1 == "pid" {print $2}' <<<"$out")
        start=$(awk '$1 == "start" {print $2}' <<<"$out")
        mapped=$(awk '$1 == "map" {t = $2} END {print t}' <<<"$out")
        values+=("$(ms_between "$start" "$mapped")")
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    done
    bare_median=$(printf '%s\n' "${values[@]}" | median)
    printf '%-16s window mapped %4d ms after launch (runs: %s)\n' "bare Qt window" "$bare_median" "${values[*]}"
}

measure() { # label, playlist file or "", command file items (0 for none), settings lines
    local label="$1" list="$2" items="${3:-0}" settings="${4:-}" extend="" i out pid start first mapped waited settled ticks
    local firsts=() mains=() beyonds=() afters=() cpus=() rsss=() libss=()
    rm -f "$work"/base.*
    # Without automatic playback: the songs of the generated playlist do not exist, and trying them
    # one after another (for up to three seconds) is not what is measured here.
    printf 'AutoPlay=0\r\n%s' "$settings" >"$work/base.ini"
    if ((items > 0)); then
        # Switches without an effect of their own, ten to a line; "/+" has the file extend the
        # command line (its other switches would otherwise keep the file from being read).
        awk -v n="$items" 'BEGIN { for (i = 1; i <= n; i++) printf "/NOCONSOLE%s", (i % 10 ? "," : "\r\n") }' >"$work/base.CMD"
        extend="/+"
    fi
    for ((i = 0; i < runs; i++)); do
        rm -f "$work/marks"
        # The start-up's fail-safe copy rewrites the settings file; each run starts from the same one.
        printf 'AutoPlay=0\r\n%s' "$settings" >"$work/base.ini"
        out="$(VELLORIA_TIMING_MARKS="$work/marks" "$tools/bench_map_watch" "Velloria" 60000 \
            "$player" "/BASE=$work/base" /NOVERWARN $extend ${list:+"$list"} 2>/dev/null)" || { echo "$label: no main window"; return; }
        pid=$(awk '$1 == "pid" {print $2}' <<<"$out")
        start=$(awk '$1 == "start" {print $2}' <<<"$out")
        first=$(awk '$1 == "map" {print $2; exit}' <<<"$out")
        mapped=$(awk '$1 == "map" {t = $2} END {print t}' <<<"$out")
        waited=$(awk '$1 == "settling" && !s {s = $2} $1 == "settled" && !e {e = $2} END {print e - s}' "$work/marks")
        settled=$(awk '$1 == "settled" {print $2; exit}' "$work/marks")
        ticks=$(wait_idle "$pid")
        firsts+=("$(ms_between "$start" "$first")")
        mains+=("$(ms_between "$start" "$mapped")")
        beyonds+=("$(ms_between "$((start + waited))" "$mapped")")
        afters+=("$(ms_between "$settled" "$mapped")")
        cpus+=("$((ticks * 1000 / clk_tck))")
        rsss+=("$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")")
        libss+=("$(awk '$6 ~ /\.so/ {print $6}' "/proc/$pid/maps" | sort -u | wc -l)")
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    done
    local beyond cpu
    beyond=$(printf '%s\n' "${beyonds[@]}" | median)
    cpu=$(printf '%s\n' "${cpus[@]}" | median)
    printf '%-16s first window %4d ms   main window %5d ms (%4d ms beyond the wait)   CPU until idle %5d ms   RSS %6.1f MB   %3d libraries\n' \
        "$label" "$(printf '%s\n' "${firsts[@]}" | median)" "$(printf '%s\n' "${mains[@]}" | median)" "$beyond" "$cpu" \
        "$(awk -v r="$(printf '%s\n' "${rsss[@]}" | median)" 'BEGIN { print r / 1024 }')" "$(printf '%s\n' "${libss[@]}" | median)"
    printf '%-16s   runs: beyond the wait %s ms; CPU %s ms; mapped %s ms after the wait ended\n' "" "${beyonds[*]}" \
        "${cpus[*]}" "${afters[*]}"
    if [[ "$label" == "empty playlist" ]]; then
        printf "%-16s   goal: main window <= %d ms beyond the wait (the bare window took %s ms): %s; CPU until idle <= %d ms: %s\n" "" \
            "$goal_beyond_wait" "${bare_median:-?}" "$( ((beyond <= goal_beyond_wait)) && echo met || echo "missed by $((beyond - goal_beyond_wait)) ms")" \
            "$goal_cpu" "$( ((cpu <= goal_cpu)) && echo met || echo "missed by $((cpu - goal_cpu)) ms")"
    fi
}

# A playlist in the player's own format: 32768 entries in 400 folders (the files need not exist;
# the playlist says not to remove missing songs).
big="$work/big.m3u"
{
    printf '#Velloro M3U 0.93\r\n#iAutoRefreshTimer=0\r\n#iLastSong=0,\r\n#iRemoveMissingSongs=0\r\n'
    printf '#iRemovePlayedSongs=0\r\n#iRepeatMode=1\r\n'
    awk 'BEGIN { n = 0; for (f = 0; n < 32768; f++) {
        printf "#1\302\273 folder%d\r\n#/music/folder%d\r\n", f, f; n++
        for (i = 0; i < 81 && n < 32768; i++) { printf "#3,2\r\n/music/folder%d/song %d.mp3\r\n", f, i; n++ } } }'
} >"$big"

# The same list with the missing-songs check on, its songs there as (empty) files.
checked="$work/checked.m3u"
mkdir -p "$work/music"
awk -v top="$work/music" 'BEGIN { n = 0; for (f = 0; n < 32768; f++) { n++
    for (i = 0; i < 81 && n < 32768; i++) { printf "%s/folder%d/song %d.mp3\n", top, f, i; n++ } } }' |
    while IFS= read -r song; do
        [[ -d "${song%/*}" ]] || mkdir -p "${song%/*}"
        : >"$song"
    done
sed -e 's|#iRemoveMissingSongs=0|#iRemoveMissingSongs=1|' -e "s|/music/|$work/music/|" "$big" >"$checked"

echo "medians of $runs runs"
bare
measure "empty playlist" ""
# The null output needs no sound library of a device output.
measure "null output" "" 0 $'OutputMode=1\r\n'
if [[ -z "${BENCH_EMPTY_ONLY:-}" ]]; then
    measure "32768 entries" "$big"
    measure "32768, checked" "$checked"
    # The same with song titles shown: read in the background, so the window should not wait.
    measure "32768, titles" "$checked" 0 $'ShowSongTitles=1\r\n'
    measure "100000 commands" "" 100000
fi
