#!/usr/bin/env bash
# check-layer-guards.sh BUILD_DIR: the probe that stays in its layer builds, the probes that reach
# upward fail with the header they reached for named in the error.
set -u
build=$1
fail=0
out=$(cmake --build "$build" --target layer_probe_BaseSeesBase 2>&1) || {
    echo "a base file could not include its own layer's header:"; echo "$out"; fail=1; }
probes=("BaseIncludesCore|core/Player.h" "LogicIncludesWidgets|Logic files link Qt6::Core only")
for probe in "${probes[@]}"; do
    name=${probe%%|*} header=${probe#*|}
    if out=$(cmake --build "$build" --target "layer_probe_$name" 2>&1); then
        echo "layer_probe_$name built although it includes $header across its layer's guard"; fail=1
    elif ! grep -q "$header" <<<"$out"; then
        echo "layer_probe_$name failed for another reason than $header:"; echo "$out"; fail=1
    else
        echo "layer_probe_$name refused as it should ($header)"
    fi
done
exit $fail
