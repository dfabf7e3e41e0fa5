#!/usr/bin/env bash
# Starts the player under Xvfb and reports: time until its first window (the splash) and its main
# window are mapped (the main window follows the sound set-up's one-second settling wait), CPU time used until it
# is idle, resident memory once idle and the number of shared libraries mapped then; with an empty
# playlist (on the autodetected output and on the null output), with 32768 entries, and with a command file of 100,000 items.
#   bench/startup/startup.sh [path to velloria]     (default: build/bench/bin/velloria, a release build)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../common/start-player.sh"

measure() { # label, playlist file or "", command file items (0 for none), settings lines
    local label="$1" list="$2" items="${3:-0}" settings="${4:-}" start first mapped pid before after idle=0 rss libs extend=""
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
    start=$(date +%s%N)
    "$player" "/BASE=$work/base" /NOVERWARN $extend ${list:+"$list"} >/dev/null 2>&1 &
    pid=$!
    # The first window is the splash; the main window carries the player's name.
    timeout 60 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null || { echo "no window"; kill "$pid"; return; }
    first=$(date +%s%N)
    timeout 60 xdotool search --sync --onlyvisible --name "^Velloria" >/dev/null || { echo "no main window"; kill "$pid"; return; }
    mapped=$(date +%s%N)
    before=$(cpu_ticks "$pid")
    while ((idle < 5)); do
        sleep 0.1
        after=$(cpu_ticks "$pid")
        if ((after == before)); then idle=$((idle + 1)); else idle=0; before=$after; fi
    done
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    libs=$(awk '$6 ~ /\.so/ {print $6}' "/proc/$pid/maps" | sort -u | wc -l)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    printf '%-16s first window %4d ms   main window %5d ms   CPU until idle %5d ms   RSS %6.1f MB   %3d libraries\n' "$label" \
        $(((first - start) / 1000000)) $(((mapped - start) / 1000000)) $((before * 1000 / clk_tck)) "$(awk -v r="$rss" 'BEGIN { print r / 1024 }')" "$libs"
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

measure "empty playlist" ""
# The null output needs no sound library of a device output.
measure "null output" "" 0 $'OutputMode=1\r\n'
measure "32768 entries" "$big"
measure "100000 commands" "" 100000
