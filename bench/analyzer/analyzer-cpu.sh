#!/usr/bin/env bash
# CPU time of the whole player process (window, logic, engine and its audio thread) per second of
# audio while a song plays on the null output, with the spectrum analyzer on and off. The first
# seconds (start-up, opening the song) are left out: only steady playing is measured.
#   bench/analyzer/analyzer-cpu.sh [path to velloria]   (default: build/bench/bin/velloria, a release build)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../common/start-player.sh"
settle=5   # seconds left out after the main window shows
span=20    # seconds measured
# Pink noise moves every band of the analyzer; long enough to play through the whole measurement.
sox -q -n -r 44100 -c 2 -b 16 "$work/noise.wav" synth $((settle + span + 10)) pinknoise vol 0.5

measure() { # label, ShowSpectrum value
    local label="$1" spectrum="$2" pid before after
    rm -f "$work"/base.*
    printf 'OutputMode=1\r\nAutoPlay=1\r\nShowSpectrum=%s\r\nEndSongMode=0\r\n' "$spectrum" >"$work/base.ini"
    "$player" "/BASE=$work/base" /NOVERWARN "$work/noise.wav" >/dev/null 2>&1 &
    pid=$!
    timeout 60 xdotool search --sync --onlyvisible --name "^Velloria|noise" >/dev/null || { echo "no main window"; kill "$pid"; return; }
    sleep "$settle"
    before=$(cpu_ticks "$pid")
    sleep "$span"
    after=$(cpu_ticks "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v l="$label" -v t=$((after - before)) -v hz="$clk_tck" -v s="$span" \
        'BEGIN { printf "%-14s %6.2f ms of CPU per second of audio (%d s measured)\n", l, t * 1000 / hz / s, s }'
}

measure "spectrum on" 1
measure "spectrum off" 0
