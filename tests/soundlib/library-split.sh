#!/usr/bin/env bash
# The engine library must not bring in the decoders' or the device outputs' libraries (loading it
# happens at start-up), and each decoder and output library must export its entry point and
# nothing else.
#   library-split.sh FOLDER     (the folder holding libvelloria_sound.so and its decoder and output libraries)
set -euo pipefail
folder="$1"
failed=0

exported() { nm -D --defined-only "$1" | awk '{print $NF}' | sort | tr '\n' ' ' | sed 's/ $//'; }

engine="$folder/libvelloria_sound.so"
heavy="$(ldd "$engine" | awk '{print $1}' |
    grep -E '^lib(avformat|avcodec|swresample|avutil|openmpt|fluidsynth|cdio_cdda|cdio_paranoia|pulse|asound)' | tr '\n' ' ' || true)"
if [[ -n "$heavy" ]]; then
    echo "libvelloria_sound.so loads decoder or output libraries: $heavy"
    failed=1
fi
if [[ "$(exported "$engine")" != "velloria_sound_library" ]]; then
    echo "libvelloria_sound.so exports: $(exported "$engine")"
    failed=1
fi

# library file, its only export
for pair in sound_stream:velloria_stream_decoders sound_tracker:velloria_tracker_decoders \
    sound_midi:velloria_midi_decoders sound_cd:velloria_cd_decoders \
    output_pulse:velloria_pulse_output output_alsa:velloria_alsa_output; do
    library="$folder/libvelloria_${pair%%:*}.so"
    if [[ ! -f "$library" ]]; then
        echo "missing: $library"
        failed=1
    elif [[ "$(exported "$library")" != "${pair#*:}" ]]; then
        echo "$library exports: $(exported "$library")"
        failed=1
    fi
done
exit "$failed"
