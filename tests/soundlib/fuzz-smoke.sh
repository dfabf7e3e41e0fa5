#!/usr/bin/env bash
# A short fuzzing run of the engine's open-and-decode target, seeded with freshly made fixtures.
#   fuzz-smoke.sh FUZZER FIXTURE_TOOL [SECONDS]
set -euo pipefail
fuzzer="$1"
make_fixture="$2"
seconds="${3:-20}"
work="$(mktemp -d "${TMPDIR:-/tmp}/velloria-fuzz-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/seeds"

# Seeds: one small file of each kind, behind the byte that makes the target open it as that kind.
seed() { # kind-byte fixture-kind extension [options]
    local byte="$1" kind="$2" extension="$3"
    shift 3
    "$make_fixture" "$kind" "$work/seeds/$kind.$extension" "$@"
    { printf "\\x$byte"; cat "$work/seeds/$kind.$extension"; } >"$work/corpus/$kind"
}
seed 00 wav wav seconds=0.3
seed 01 mp3 mp3 seconds=0.3
seed 01 mp3vbr mp3 seconds=0.3
seed 02 ogg ogg seconds=0.3
seed 03 wma wma seconds=0.3
seed 04 mp2 mp2 seconds=0.3
seed 05 mod mod orders=2 speed=1
seed 06 s3m s3m orders=2 speed=1
seed 07 midi mid seconds=1

export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
"$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=65536 \
    -print_final_stats=1 "$work/corpus"
