#!/usr/bin/env bash
# The engine library must not bring in the decoders' libraries (loading it happens at start-up),
# and each decoder library must export its entry point and nothing else.
#   library-split.sh FOLDER     (the folder holding libvelloria_sound.so and its decoder libraries)
set -euo pipefail
folder="$1"
failed=0

exported() { nm -D --defined-only "$1" | awk '{print $NF}' | sort | tr '\n' ' ' | sed 's/ $//'; }

engine="$folder/libvelloria_sound.so"
heavy="$(ldd "$engine" | awk '{print $1}' |
    grep -E '^lib(avformat|avcodec|swresample|avutil|openmpt|fluidsynth|cdio_cdda|cdio_paranoia)' | tr '\n' ' ' || true)"
if [[ -n "$heavy" ]]; then
    echo "libvelloria_sound.so loads decoder libraries: $heavy"
    failed=1
fi
if [[ "$(exported "$engine")" != "velloria_sound_library" ]]; then
    echo "libvelloria_sound.so exports: $(exported "$engine")"
    failed=1
fi

for family in stream tracker midi cd; do
    library="$folder/libvelloria_sound_$family.so"
    if [[ ! -f "$library" ]]; then
        echo "missing: $library"
        failed=1
    elif [[ "$(exported "$library")" != "velloria_${family}_decoders" ]]; then
        echo "libvelloria_sound_$family.so exports: $(exported "$library")"
        failed=1
    fi
done
exit "$failed"
