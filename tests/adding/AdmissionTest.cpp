// What kind of entry a file becomes, and the add-files dialog's filter built from DisabledFiles.
#include "playlist/AddFilesFilter.h"
#include "playlist/AllowedItem.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Kinds expected here: 3 for streams, 2 for tracker and MIDI files, 4 for CD tracks, 255 for an
// M3U list and 0 for a file that is not admitted.
TEST(Admission, AllowedItemXByExtensionAndDisabledTypes) {
    struct Case {
        const char* name;
        const char* disabled;
        int kind;
    };
    // A 1 turns a type off by its position: 1 WAV, 2 MP2 and MP3, 3 OGG, 4 WMA, 5 trackers, 6
    // MIDI, 7 CD audio. So "0000001" still admits j.mid as 2, and "0000010" still admits l.cda as
    // 4. Only the last extension counts, in either case: a.b.mp3 is 3, x.mp3.txt is 0, and a bare
    // "mp3" has none.
    const Case cases[] = {
        {"a.wav", "0000011", 3},
        {"b.MP3", "0000011", 3},
        {"c.Mp2", "0000011", 3},
        {"d.ogg", "0000011", 3},
        {"e.wma", "0000011", 3},
        {"f.it", "0000011", 2},
        {"g.XM", "0000011", 2},
        {"h.mod", "0000011", 2},
        {"i.s3m", "0000011", 2},
        {"j.mid", "0000011", 0},
        {"k.MIDI", "0000011", 0},
        {"l.cda", "0000011", 0},
        {"m.m3u", "1111111", 255},
        {"n.txt", "0000000", 0},
        {"noext", "0000000", 0},
        {"a.b.mp3", "0000000", 3},
        {"mp3", "0000000", 0},
        {"x.mp3.txt", "0000000", 0},
        {"j.mid", "0000001", 2},
        {"l.cda", "0000010", 4},
        {"a.wav", "1000000", 0},
        {"b.mp2", "0100000", 0},
        {"d.ogg", "0010000", 0},
        {"e.wma", "0001000", 0},
        {"h.mod", "0000100", 0},
        {"k.midi", "0000001", 2},
        // Today's formats: one switch at position 8; a value of seven positions admits them.
        {"a.flac", "0000011", 3},
        {"b.Opus", "00000110", 3},
        {"c.m4a", "00000111", 0},
        {"d.mp4", "0000000", 3},
        {"e.wv", "11111110", 3},
        {"f.FLAC", "00000001", 0},
    };
    // The rows share one check, so the message names the failing one.
    for (const Case& c : cases)
        EXPECT_EQ(AllowedItemX(QString::fromLatin1(c.name), QString::fromLatin1(c.disabled)), c.kind)
            << c.name << " " << c.disabled;
}

TEST(Admission, AllowedItemKnowsFoldersAndIgnoresDisabledTypes) {
    QTemporaryDir dir;
    // By its extension this would be a stream, so the expected 1 shows that being a folder comes
    // first.
    QDir(dir.path()).mkdir(QStringLiteral("folder.mp3"));
    EXPECT_EQ(AllowedItem(dir.filePath(QStringLiteral("folder.mp3"))), 1);
    EXPECT_EQ(AllowedItem(dir.path()), 1);
    EXPECT_EQ(AllowedItem(dir.filePath(QStringLiteral("missing.mid"))), 2); // need not exist
    EXPECT_EQ(AllowedItem(dir.filePath(QStringLiteral("missing.cda"))), 4);
    // Dots in folder names must not count as the start of an extension.
    EXPECT_EQ(AllowedItem(QStringLiteral("/a.b/list.M3U")), 255);
    EXPECT_EQ(AllowedItem(QStringLiteral("/a.mp3/noext")), 0);
}

namespace {
using Filter = std::vector<PlayerView::FileFilter>;
}

TEST(Admission, AddFilesFilterFollowsTheEnabledTypes) {
    // The default: no MIDI, no CD.
    const QString today = QStringLiteral("*.flac;*.opus;*.m4a;*.mp4;*.wv");
    const QString streams = "*.wav;*.mp2;*.mp3;*.ogg;*.wma;" + today;
    // With MIDI off the combined tracker item keeps its title but lists tracker patterns only, and
    // the separate tracker and MIDI items are left out, as is the CD item.
    EXPECT_EQ(AddFilesFilter(QStringLiteral("00000110")),
              (Filter{{"All supported files", streams + ";*.mod;*.it;*.xm;*.s3m"},
                      {"Streams (" + streams + ")", streams},
                      {"Tracker / Midi", "*.mod;*.it;*.xm;*.s3m"},
                      {"WAV files", "*.wav"},
                      {"MP2 / MP3 files", "*.mp2;*.mp3"},
                      {"OGG Vorbis files", "*.ogg"},
                      {"WMA files", "*.wma"},
                      {"FLAC, Opus, AAC and WavPack files", today}}));
    // Everything on: single tracker and MIDI items too; a value of seven positions admits the eighth.
    for (const char* everything : {"0000000", "00000000"}) {
        const Filter all = AddFilesFilter(QString::fromLatin1(everything));
        // The eight items of the default plus Audio CDs, Tracker files and Midi files make 11. The
        // assertion stops the test before the indexed reads below could run past a shorter list.
        ASSERT_EQ(all.size(), 11u);
        EXPECT_EQ(all[0].patterns, streams + ";*.mod;*.it;*.xm;*.s3m;*.mid;*.midi;*.cda");
        EXPECT_EQ(all[3], (PlayerView::FileFilter{"Audio CDs", "*.cda"}));
        EXPECT_EQ(all[9], (PlayerView::FileFilter{"Tracker files", "*.mod;*.it;*.xm;*.s3m"}));
        EXPECT_EQ(all[10], (PlayerView::FileFilter{"Midi files", "*.mid;*.midi"}));
    }
    // One stream type: no single stream items.
    EXPECT_EQ(AddFilesFilter(QStringLiteral("01111111")),
              (Filter{{"All supported files", "*.wav"}, {"Streams (*.wav)", "*.wav"}}));
    // Seven ones say nothing about position 8, so the newer formats remain.
    EXPECT_EQ(AddFilesFilter(QStringLiteral("1111111")),
              (Filter{{"All supported files", today}, {"Streams (" + today + ")", today}}));
    // Only CD audio.
    EXPECT_EQ(AddFilesFilter(QStringLiteral("11111101")),
              (Filter{{"All supported files", "*.cda"}, {"Audio CDs", "*.cda"}}));
    // With the eighth switch off as well, not even the item for all supported files is left.
    EXPECT_TRUE(AddFilesFilter(QStringLiteral("11111111")).empty());
}
