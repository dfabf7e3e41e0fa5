#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed player: every file in its
# place, the desktop entry and the metainfo valid, and the player started through bin/velloria
# finds its sound engine (its message port answers) and keeps the user's files in $XDG_CONFIG_HOME,
# never in the installation (even where it could write there), unless the copy is marked portable.
# Then packs the Debian package and checks its contents and declared dependencies. A check whose
# tool is missing is skipped, and the whole run then ends as skipped (77) unless something failed.
#   installed-layout.sh BUILD_DIR        (run on a private session bus)
set -euo pipefail
build="$1"
work="$(mktemp -d)"
player=""
cleanup() {
    if [[ -n "$player" ]]; then kill "$player" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
failed=0
skipped=0
skip() {
    echo "SKIPPED: $*"
    skipped=1
}
fail() {
    echo "FAILED: $*"
    failed=1
}

prefix="$work/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null
private=lib/velloria
for f in $private/velloria $private/libvelloria_player.so $private/libvelloria_sound.so $private/libvelloria_sound_{stream,tracker,midi,cd}.so \
    $private/libvelloria_output_{pulse,alsa}.so \
    $private/velloria.txt share/applications/velloria.desktop share/icons/hicolor/scalable/apps/velloria.svg \
    share/metainfo/org.velloria.Velloria.metainfo.xml share/doc/velloria/copyright; do
    [[ -f "$prefix/$f" ]] || fail "not installed: $f"
done
[[ "$(readlink "$prefix/bin/velloria")" == "../$private/velloria" ]] || fail "bin/velloria is not a link to $private/velloria"
for f in "$prefix/$private"/*; do
    if readelf -d "$f" 2>/dev/null | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
        fail "$f looks for libraries in the build tree"
    fi
done

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/velloria.desktop" || fail "desktop entry"
else
    skip "desktop-file-validate is not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/org.velloria.Velloria.metainfo.xml" || fail "metainfo"
else
    skip "appstreamcli is not installed: metainfo not validated"
fi

# The installed player, started as a desktop would start it, in a home of its own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0:strict_string_checks=0"
# Runs the installed player until it answers, then ends it as a session's end would.
run_player() {
    "$prefix/bin/velloria" /NOLOADLIST >"$work/player.log" 2>&1 &
    player=$!
    local deadline=$((SECONDS + 60))
    until "$prefix/bin/velloria" --send 600 2>/dev/null; do
        if ! kill -0 "$player" 2>/dev/null || ((SECONDS > deadline)); then
            fail "the installed player did not come up; its output:"
            cat "$work/player.log"
            exit 1
        fi
        sleep 0.2
    done
    kill -TERM "$player"
    wait "$player" || fail "the installed player ended with status $?"
    player=""
}
run_player
[[ -f "$XDG_CONFIG_HOME/velloria/velloria.ini" ]] || fail "settings not kept in $XDG_CONFIG_HOME/velloria"
[[ -z "$(ls "$prefix/$private" | grep -vE '^(velloria|velloria\.txt|lib.*\.so)$')" ]] ||
    fail "the player wrote into its installation: $(ls "$prefix/$private")"
# A copy the user marks as portable keeps its files beside itself.
touch "$prefix/$private/portable"
rm -rf "$XDG_CONFIG_HOME/velloria"
run_player
[[ -f "$prefix/$private/velloria.ini" ]] || fail "settings of a portable copy not kept beside it"
[[ ! -e "$XDG_CONFIG_HOME/velloria" ]] || fail "a portable copy made $XDG_CONFIG_HOME/velloria"
rm -f "$prefix/$private"/velloria.{ini,m3u,lock,wav} "$prefix/$private/portable"

# The Debian package.
if command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
    (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1) ||
        { cat "$work/cpack.log"; fail "cpack"; exit 1; }
    debs=("$work"/deb/velloria_*.deb)
    deb="${debs[0]}"
    depends="$(dpkg-deb -f "$deb" Depends)"
    for wanted in libqt6widgets6 libqt6dbus6 libavcodec libavformat libmpg123-0 libopenmpt0 libfluidsynth libcdio-paranoia \
        libpulse0 libasound2 timgm6mb-soundfont; do
        [[ "$depends" == *"$wanted"* ]] || fail "the package does not depend on $wanted: $depends"
    done
    contents="$(dpkg-deb -c "$deb")"
    for f in ./usr/lib/velloria/velloria ./usr/lib/velloria/libvelloria_sound_stream.so \
        ./usr/lib/velloria/libvelloria_sound_mpeg.so \
        ./usr/lib/velloria/libvelloria_output_pulse.so ./usr/lib/velloria/libvelloria_output_alsa.so \
        ./usr/lib/velloria/velloria.txt ./usr/share/applications/velloria.desktop; do
        grep -qF " $f" <<<"$contents" || fail "the package lacks $f"
    done
    grep -qF "./usr/bin/velloria -> ../lib/velloria/velloria" <<<"$contents" || fail "the package lacks bin/velloria"
    # apt would find every dependency (a simulation installs nothing).
    if command -v apt-get >/dev/null; then
        apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install $deb"; }
    fi
else
    skip "dpkg-dev is not installed: the Debian package not checked"
fi
if ((failed)); then exit 1; fi
if ((skipped)); then exit 77; fi
exit 0
