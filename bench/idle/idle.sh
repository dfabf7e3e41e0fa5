#!/usr/bin/env bash
# Starts the player under Xvfb, on a private session bus, on the null output and reports the CPU
# time of the whole process (every thread, from /proc/PID/task/*/schedstat): idle with an empty
# playlist, per 10 seconds; and while an MP3 plays, per second of audio, without the spectrum
# analyzer and with it drawing, split by thread (with each thread's wake-ups per second), against
# FFmpeg decoding the same song on one thread; and the resident memory at the end of each span. The song
# is started by the remote "play" command, so the window stays shown; that it really plays is
# checked by its position (MPRIS), which has to move with the clock over the measured span.
# When a PulseAudio server answers (PipeWire's, for example), the player is also measured idle on
# the PulseAudio output, with the state of its stream on the server at the end of the span. A
# private PipeWire server with a null sink, as the tests use:
#   tests/support/with-pipewire.sh bench/idle/idle.sh
#   bench/idle/idle.sh [path to velloria] [seconds, default 10]   (default: build/bench/bin/velloria)
set -euo pipefail
export LC_ALL=C # sort and join agree on the order of the thread names
BENCH_SESSION_BUS=1 # the song is started and followed over the bus
source "$(dirname "${BASH_SOURCE[0]}")/../common/start-player.sh"
seconds="${2:-10}"
pid=""
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# One line per thread: name, nanoseconds on the CPU, times put on the CPU.
thread_use() {
    for task in /proc/"$1"/task/*; do
        printf '%s %s\n' "$(tr ' ' '_' <"$task/comm")" "$(cut -d' ' -f1,3 "$task/schedstat")"
    done 2>/dev/null | awk '{ ns[$1] += $2; n[$1] += $3 } END { for (t in ns) print t, ns[t], n[t] }' | sort
}

# Each thread's share of the measured span, from the two thread_use readings.
threads() {
    join -a 2 "$work/before" "$work/after" | awk -v s="$seconds" '{
        ns = NF == 5 ? $4 - $2 : $2; n = NF == 5 ? $5 - $3 : $3
        if (ns > 0) printf "    thread %-18s %7.3f ms/s  %6.1f wake-ups/s\n", $1, ns / 1e6 / s, n / s }'
}

position() { playerctl -p velloria position 2>/dev/null || echo -1; }

measure() { # label, per (10s or audio), settings line, extra arguments...
    local label="$1" per="$2" settings="$3" before after from to
    shift 3
    rm -f "$work"/base.*
    # The null output (OutputMode 1) unless output_mode says otherwise; nothing starts by itself,
    # the window stays shown.
    printf 'OutputMode=%s\r\nAutoPlay=0\r\n%s' "${output_mode:-1}" "$settings" >"$work/base.ini"
    "$player" "/BASE=$work/base" /NOVERWARN "$@" >"$work/player.log" 2>&1 &
    pid=$!
    timeout 60 xdotool search --sync --onlyvisible --name "^Velloria" >/dev/null || { echo "no main window"; cat "$work/player.log"; exit 1; }
    if [[ "$per" == audio ]]; then
        "$player" --send 201 # play
        for _ in $(seq 100); do
            [[ "$(playerctl -p velloria status 2>/dev/null)" == Playing ]] && break
            sleep 0.1
        done
        [[ "$(playerctl -p velloria status 2>/dev/null)" == Playing ]] || { echo "$label: the player does not play"; cat "$work/player.log"; exit 1; }
    fi
    sleep 2 # past the start-up and the first second of the song
    thread_use "$pid" >"$work/before"
    from=$(position)
    sleep "$seconds"
    to=$(position)
    thread_use "$pid" >"$work/after"
    local rss_kb
    rss_kb=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
    local stream_state=""
    [[ "${output_mode:-1}" == 3 ]] &&
        stream_state="$(pactl list sink-inputs 2>/dev/null | grep -o 'Corked: [a-z]*' | tr '\n' ' ')"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    local total
    total=$(join -a 2 "$work/before" "$work/after" | awk '{ d += (NF == 5 ? $4 - $2 : $2) } END { print d }')
    if [[ "$per" == 10s ]]; then
        printf '%-34s %8.2f ms CPU per 10 s, %5.1f MB resident%s\n' "$label" \
            "$(awk -v d="$total" -v s="$seconds" 'BEGIN { print d / 1e6 * 10 / s }')" \
            "$(awk -v k="$rss_kb" 'BEGIN { print k / 1024 }')" \
            "${stream_state:+ (stream on the server: ${stream_state% })}"
        threads
        return
    fi
    printf '%-34s %8.2f ms CPU per second of audio (x%.2f of decoding alone), %5.1f MB resident (position moved %.1f s in %s s)\n' \
        "$label" "$(awk -v d="$total" -v s="$seconds" 'BEGIN { print d / 1e6 / s }')" \
        "$(awk -v d="$total" -v s="$seconds" -v f="$decode_ms" 'BEGIN { print d / 1e6 / s / f }')" \
        "$(awk -v k="$rss_kb" 'BEGIN { print k / 1024 }')" \
        "$(awk -v a="$from" -v b="$to" 'BEGIN { print b - a }')" "$seconds"
    threads
    # A position that did not follow the clock means the song was not playing all along. (The
    # player's MPRIS position moves with its one-second clock: a second either way is in order.)
    awk -v a="$from" -v b="$to" -v s="$seconds" 'BEGIN { exit !(b - a < s - 1.5 || b - a > s + 1.5) }' &&
        echo "    the song did not play through the measured span: the figure above is not playback"
    return 0
}

# Pink noise: like music, it changes the analyzer's bars at every tick (a steady tone would leave
# them still, and the box unpainted).
ffmpeg -nostdin -loglevel error -f lavfi -i "anoisesrc=color=pink:amplitude=0.3:duration=$((seconds + 30))" -ac 2 -b:a 128k "$work/song.mp3"
# The floor: FFmpeg decoding the same kind of song (five minutes of it, so that the clock's
# hundredths do not matter) on one thread, the best of three runs, without its own start-up (one
# second of it is decoded too, and the difference taken).
ffmpeg -nostdin -loglevel error -f lavfi -i "anoisesrc=color=pink:amplitude=0.3:duration=300" -ac 2 -b:a 128k "$work/floor.mp3"
ffmpeg -nostdin -loglevel error -i "$work/floor.mp3" -t 1 -c copy "$work/second.mp3"
decode_cpu() { # file: the least CPU seconds of three decodes
    for _ in 1 2 3; do
        /usr/bin/time -f '%U %S' ffmpeg -nostdin -loglevel error -threads 1 -i "$1" -f null - 2>&1 | tail -1
    done | awk '{ t = $1 + $2; if (NR == 1 || t < best) best = t } END { print best }'
}
decode_ms=$(awk -v long="$(decode_cpu "$work/floor.mp3")" -v short="$(decode_cpu "$work/second.mp3")" \
    'BEGIN { print (long - short) * 1000 / 299 }')
printf '%-34s %8.2f ms CPU per second of audio\n' "ffmpeg -threads 1 decoding it" "$decode_ms"
# A name with a blank: the player takes a quoted argument as its file, an unquoted "/..." as a switch.
printf '%s\r\n' "$work/song.mp3" >"$work/song list.m3u"

measure "idle, empty playlist" 10s "" /NOSPECTRUM
if pactl info >/dev/null 2>&1; then
    output_mode=3 measure "idle, PulseAudio output" 10s "" /NOSPECTRUM
fi
measure "MP3 playing, no analyzer" audio $'ShowSpectrum=0\r\n' /NOSPECTRUM "$work/song list.m3u"
measure "MP3 playing, analyzer drawing" audio $'ShowSpectrum=1\r\n' "$work/song list.m3u"
