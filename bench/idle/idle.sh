#!/usr/bin/env bash
# Starts the player under Xvfb on the null output and reports the CPU time of the whole process
# (every thread, from /proc/PID/task/*/schedstat): idle with an empty playlist, per 10 seconds; and
# while an MP3 plays, per second of audio, without the spectrum analyzer and with it drawing.
#   bench/idle/idle.sh [path to velloria] [seconds, default 10]   (default: build/bench/bin/velloria)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../common/start-player.sh"
seconds="${2:-10}"

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { print sum }'; }

measure() { # label, per (10s or audio), extra arguments...
    local label="$1" per="$2" pid before after
    shift 2
    rm -f "$work"/base.*
    # The null output (OutputMode 1); the settings the player starts with otherwise.
    printf 'OutputMode=1\r\nAutoPlay=0\r\n' >"$work/base.ini"
    "$player" "/BASE=$work/base" /NOVERWARN "$@" >/dev/null 2>&1 &
    pid=$!
    timeout 60 xdotool search --sync --onlyvisible --name "^Velloria" >/dev/null || { echo "no main window"; kill "$pid"; return; }
    sleep 2 # past the start-up and the first second of the song
    before=$(cpu_ns "$pid")
    sleep "$seconds"
    after=$(cpu_ns "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    if [[ "$per" == 10s ]]; then
        printf '%-34s %8.2f ms CPU per 10 s\n' "$label" "$(awk -v d=$((after - before)) -v s="$seconds" 'BEGIN { print d / 1e6 * 10 / s }')"
    else
        printf '%-34s %8.2f ms CPU per second of audio\n' "$label" "$(awk -v d=$((after - before)) -v s="$seconds" 'BEGIN { print d / 1e6 / s }')"
    fi
}

ffmpeg -nostdin -loglevel error -f lavfi -i "sine=frequency=440:duration=$((seconds + 30))" -ac 2 -b:a 128k "$work/song.mp3"
# A name with a blank: the player takes a quoted argument as its file, an unquoted "/..." as a switch.
printf '%s\r\n' "$work/song.mp3" >"$work/song list.m3u"

measure "idle, empty playlist" 10s /NOSPECTRUM
measure "MP3 playing, no analyzer" audio /NOSPECTRUM "$work/song list.m3u"
measure "MP3 playing, analyzer drawing" audio "$work/song list.m3u"
