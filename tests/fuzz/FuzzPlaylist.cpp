// libFuzzer target: reading a playlist file (the player's dialect or a plain M3U list), replacing
// the playlist or appended to one, then the save round trip. The first byte picks replace or
// append; the rest is the file. What a load leaves is saved, loaded into a fresh player and saved
// again: the two saved texts must be the same. The players start no song on their own, and the
// first one stops removing missing songs before it saves (the fuzzed paths name no files; the
// removal itself runs during the first load).
#include "FuzzHarness.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The playlist an appended file lands after.
const QByteArray Existing = "#Velloro M3U 0.93\n"
                            "#iRepeatMode=1\n"
                            "#1» base\n"
                            "#/base\n"
                            "#2,1\n"
                            "/base/one.mp3\n"
                            "#3,1\n"
                            "/base/two.mod\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool append = data[0] & 1;
    static FuzzPlayer first, second;
    first.Reset();
    first.p().settings.AutoPlay = false;
    if (append)
        first.p().playlistFile.LoadPlaylist(first.Write(QStringLiteral("base.m3u"), Existing), false, false);
    first.p().playlistFile.LoadPlaylist(
        first.Write(QStringLiteral("input.m3u"), FuzzBytes(data + 1, size - 1)), false, append);
    first.p().settings.RemoveMissingSongs = false;
    if (!first.p().playlistFile.SavePlaylist(first.Path(QStringLiteral("saved.m3u")))) std::abort();
    const QByteArray saved = first.Read(QStringLiteral("saved.m3u"));

    second.Reset();
    second.p().settings.AutoPlay = false;
    second.p().playlistFile.LoadPlaylist(second.Path(QStringLiteral("saved.m3u")), false, false);
    if (!second.p().playlistFile.SavePlaylist(second.Path(QStringLiteral("again.m3u")))) std::abort();
    const QByteArray again = second.Read(QStringLiteral("again.m3u"));
    if (saved != again) {
        std::fprintf(stderr, "saved:\n%s\nsaved again:\n%s\n", saved.constData(), again.constData());
        std::abort();
    }
    return 0;
}
