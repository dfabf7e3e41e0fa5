#!/usr/bin/env bash
# Runs a fuzz target for a while from its seeds; new inputs go to a scratch corpus, and a crash or
# a failed check leaves its input in the scratch folder, which is then kept and named.
#   fuzz-run.sh FUZZER SECONDS SEED_FOLDER [FIXTURE_TOOL]
# With FIXTURE_TOOL (velloria-fixtures), a short MIDI file made by it joins the seeds.
set -euo pipefail
fuzzer="$(realpath "$1")"
seconds="$2"
seeds="$(realpath -m "$3")"
make_fixture="${4:-}"
work="$(mktemp -d "${TMPDIR:-/tmp}/velloria-fuzz-XXXXXX")"
mkdir "$work/corpus"
if [[ -d "$seeds" ]]; then
    cp "$seeds"/* "$work/corpus/"
fi
if [[ -n "$make_fixture" ]]; then
    "$make_fixture" midi "$work/corpus/seed.mid" seconds=1
fi
cd "$work"
if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 "$work/corpus"; then
    rm -rf "$work"
else
    status=$?
    echo "fuzz-run: the failing input is kept in $work" >&2
    exit "$status"
fi
