// libFuzzer target: the playlist file reader alone, without loading or saving around it: the text
// reader's lines (any bytes, any line ends), then the dialect's key, folder and entry lines or a
// plain list's lines, into a player's playlist. The first byte picks the dialect or a plain list
// and whether the entries are appended.
#include "FuzzHarness.h"
#include "base/TextFileReader.h"
#include "playlist/PlaylistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static FuzzPlayer player;
    player.Reset();
    // Entries are taken whether their files are there or not: the fuzzed paths name none.
    player.p().settings.RemoveMissingSongs = data[0] & 4;
    TextFileReader file(player.Write(QStringLiteral("input.m3u"), FuzzBytes(data + 1, size - 1)));
    PlaylistReader reader(player.p(), data[0] & 1);
    if (data[0] & 2) {
        reader.ReadDialect(file);
    } else {
        QString first;
        if (file.ReadLine(first)) reader.ReadPlainM3u(first, file, player.Path(QString()));
    }
    return 0;
}
