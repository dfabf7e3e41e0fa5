#!/usr/bin/env bash
# Builds a release of Velloria and starts it: ./run.sh [switches] [playlist]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVELLORIA_TESTS=OFF -DVELLORIA_BENCH=OFF >/dev/null
cmake --build "$here/build/release" --target velloria velloria_sound
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "No display found: starting Velloria on Qt's offscreen platform (no window will be seen)."
    export QT_QPA_PLATFORM=offscreen
fi
exec "$here/build/release/bin/velloria" "$@"
