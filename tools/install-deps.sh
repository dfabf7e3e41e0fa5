#!/usr/bin/env bash
# Installs the Debian packages Velloria needs, skipping what is already there.
#   tools/install-deps.sh          packages to build and run the player
#   tools/install-deps.sh --test   also the test tools (virtual X server, session bus, sound server,
#                                  audio encoders for the test fixtures, fuzzing and tag libraries)
set -euo pipefail

build_packages=(
    cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-wayland
    libavformat-dev libavcodec-dev libswresample-dev libavutil-dev libmpg123-dev libopenmpt-dev
    libfluidsynth-dev libjack-jackd2-dev timgm6mb-soundfont libcdio-dev libcdio-paranoia-dev
    libpulse-dev libasound2-dev libkissfft-dev libxcb-keysyms1-dev libgtest-dev libgmock-dev
    libbenchmark-dev libdbus-1-dev
)
test_packages=(
    xvfb xauth x11-apps x11-utils imagemagick xdotool openbox trayer dbus playerctl qdbus-qt6 libglib2.0-bin
    ffmpeg sox lame vorbis-tools pipewire pipewire-pulse pipewire-alsa wireplumber pulseaudio-utils
    alsa-utils libtag1-dev clang libclang-rt-14-dev clang-format-14 time hyperfine xdg-utils
    desktop-file-utils appstream dpkg-dev file git weston
)

wanted=("${build_packages[@]}")
if [[ "${1:-}" == "--test" ]]; then
    wanted+=("${test_packages[@]}")
fi

missing=()
for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo=()
if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
        echo "These packages are missing and only root can install them (no sudo here):" >&2
        echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
