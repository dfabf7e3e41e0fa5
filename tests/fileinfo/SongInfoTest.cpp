// ReadSongInfo: which reader runs for which song, as OpenSong and ReadLate use it.
#include "AudioFixtures.h"
#include "QtPrinting.h"
#include "ShownTag.h"
#include "TagWriter.h"
#include "fileinfo/ReadSongInfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks how ReadSongInfo picks a reader from the song kind, the file name and the switches, and
// what it returns in text, picture, tooltip and separate tag fields. The first test prepares one
// directory of real and deliberately misnamed files, then runs a table of calls over it. Tagging
// comes before copying there, since the copies must carry the tag. The second test does the
// reverse, so that two copies of one MP3 can get different kinds of tag.
TEST(SongInfo, TheSongKindAndFileNameChooseTheReader) {
    QTemporaryDir dir;
    const QString mp3 = dir.filePath("song.mp3");
    ASSERT_EQ(MakeMp3(mp3, {"-b", "128"}).toStdString(), "");
    ASSERT_TRUE(WriteId3v2(mp3, 3, {{"TPE1", {"Band"}}, {"TIT2", {"Song"}}}));
    ASSERT_TRUE(QFile::copy(mp3, dir.filePath("LOUD.MP3")));
    // Holds tagged MP3 data under a .wav name. The table expects neither text nor format for it,
    // so the name decides and the content is not probed.
    ASSERT_TRUE(QFile::copy(mp3, dir.filePath("song.wav")));
    const QString ogg = dir.filePath("song.ogg");
    ASSERT_EQ(MakeOgg(ogg, {"ARTIST=Oggband", "TITLE=Oggsong"}).toStdString(), "");
    // Shared by the four ffmpeg files below, so their rows expect the same text. It differs from
    // the MP3 and Ogg names, which makes a mixed-up file visible.
    const QStringList tagged{"-metadata", "artist=Newband", "-metadata", "title=Newsong"};
    ASSERT_EQ(MakeWithFfmpeg(dir.filePath("song.flac"), QStringList{"-c:a", "flac", "-f", "flac"} + tagged)
                  .toStdString(),
              "");
    ASSERT_EQ(MakeWithFfmpeg(dir.filePath("song.opus"), QStringList{"-c:a", "libopus", "-f", "ogg"} + tagged)
                  .toStdString(),
              "");
    // The capital extension tests that names match in any letter case, as LOUD.MP3 does for MP3.
    // The lower-case .mp4 copy below covers the other name for this container.
    ASSERT_EQ(MakeWithFfmpeg(dir.filePath("song.M4A"), QStringList{"-c:a", "aac", "-f", "ipod"} + tagged)
                  .toStdString(),
              "");
    ASSERT_TRUE(QFile::copy(dir.filePath("song.M4A"), dir.filePath("song.mp4")));
    ASSERT_EQ(MakeWithFfmpeg(dir.filePath("song.wv"), QStringList{"-c:a", "wavpack"} + tagged).toStdString(),
              "");
    // An XM file starts with a 17-byte signature, followed by the song name in a field of 20
    // bytes. Zeros fill the rest of the field and must not show up in the text.
    const QByteArray xm = "Extended Module: " + QByteArray("Tracked").leftJustified(20, '\0');
    // The four files have the same content. Only their names can explain why .xm and .mod show
    // "Tracked" while .mid and .MIDI show nothing.
    for (const char* name : {"song.xm", "song.mod", "song.mid", "song.MIDI"})
        ASSERT_TRUE(WriteBytes(dir.filePath(name), xm));

    const QString tag = Shown("Band", "Song");
    const QString format = QStringLiteral("MPG 1 Layer 3 - 128 KBps 44 KHz (joint stereo)");
    const QString nothing = QStringLiteral("no information aviable");
    // The first value switches the tag text and the second the MPEG format, as the expected
    // results of the rows confirm.
    const FileInfoSwitches both{true, true}, formatOnly{false, true}, tagsOnly{true, false};
    // Only the MP3 rows with the format switch on expect a picture other than 220; the other
    // stream formats, modules and CD tracks keep "no information aviable" even with both switches
    // on. For modules the first switch controls the song name, just as it controls tags for
    // streams. NoSong gives nothing although its file exists and is tagged.
    const struct {
        int kind;
        const char* file;
        FileInfoSwitches switches;
        QString text;
        int picture;
        QString tooltip;
    } cases[] = {
        {NoSong, "song.mp3", both, "", 220, nothing},
        {StreamKind, "song.mp3", both, tag, 224, format},
        {StreamKind, "LOUD.MP3", both, tag, 224, format},
        {StreamKind, "song.mp3", formatOnly, "", 224, format},
        {StreamKind, "song.mp3", tagsOnly, tag, 220, nothing},
        {StreamKind, "song.ogg", both, Shown("Oggband", "Oggsong"), 220, nothing},
        {StreamKind, "song.ogg", formatOnly, "", 220, nothing},
        {StreamKind, "song.flac", both, Shown("Newband", "Newsong"), 220, nothing},
        {StreamKind, "song.opus", both, Shown("Newband", "Newsong"), 220, nothing},
        {StreamKind, "song.M4A", both, Shown("Newband", "Newsong"), 220, nothing},
        {StreamKind, "song.mp4", tagsOnly, Shown("Newband", "Newsong"), 220, nothing},
        {StreamKind, "song.wv", both, Shown("Newband", "Newsong"), 220, nothing},
        {StreamKind, "song.flac", formatOnly, "", 220, nothing},
        {StreamKind, "song.wav", both, "", 220, nothing},
        {ModuleKind, "song.xm", both, "Tracked", 220, nothing},
        {ModuleKind, "song.mod", tagsOnly, "Tracked", 220, nothing},
        {ModuleKind, "song.xm", formatOnly, "", 220, nothing},
        {ModuleKind, "song.mid", both, "", 220, nothing},
        {ModuleKind, "song.MIDI", both, "", 220, nothing},
        {CdKind, "D:/Track01.cda", both, "", 220, nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << c.file << " switches "
                                        << c.switches.GetFileInfos << c.switches.GetMP3Format);
        // The CD track is not a file of this test, so its path is passed on unchanged. Other names
        // are placed in the temporary directory.
        const QString path = QString(c.file).startsWith("D:") ? QString(c.file) : dir.filePath(c.file);
        const FileInfoDisplay info = ReadSongInfo(c.kind, path, c.switches);
        EXPECT_EQ(info.Text, c.text);
        EXPECT_EQ(info.Picture, c.picture);
        EXPECT_EQ(info.Tooltip, c.tooltip);
    }
}

// Compares the separate fields in Tags, which do not always match the shown text: the track is a
// number here, so "3/12" becomes 3 and "05" becomes 5.
TEST(SongInfo, TheTagsFieldsComeOneByOne) {
    QTemporaryDir dir;
    const QString v2 = dir.filePath("v2.mp3"), v1 = dir.filePath("v1.mp3"), ogg = dir.filePath("c.ogg");
    ASSERT_EQ(MakeMp3(v2, {"-b", "128"}).toStdString(), "");
    // Must come before the ID3v2 tag is written. Otherwise v1.mp3 would have that tag as well, and
    // its ID3v1 fields would not be the ones read.
    ASSERT_TRUE(QFile::copy(v2, v1));
    ASSERT_TRUE(
        WriteId3v2(v2, 4, {{"TPE1", {"Band"}}, {"TIT2", {"Song"}}, {"TALB", {"Album"}}, {"TRCK", {"3/12"}}}));
    // The values go in by position: title, artist, album, comment, year, track. Title stands
    // before artist here, but after it in the SongTags rows below.
    ASSERT_TRUE(WriteId3v1(v1, {"Old Song", "Old Band", "Old Album", "", 1999, 9}));
    ASSERT_EQ(MakeOgg(ogg, {"ARTIST=Oggband", "TITLE=Oggsong", "TRACKNUMBER=05"}).toStdString(), "");
    const FileInfoSwitches both{true, true}, formatOnly{false, true};
    // The last row uses a tagged file with tag reading off and expects default SongTags, so the
    // fields obey the same switch as the text.
    const struct {
        const char* file;
        FileInfoSwitches switches;
        SongTags tags;
    } cases[] = {
        {"v2.mp3", both, {"Band", "Song", "Album", 3}},
        {"v1.mp3", both, {"Old Band", "Old Song", "Old Album", 9}},
        {"c.ogg", both, {"Oggband", "Oggsong", "", 5}},
        {"v2.mp3", formatOnly, {}}, // tags not read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const SongTags tags = ReadSongInfo(StreamKind, dir.filePath(c.file), c.switches).Tags;
        EXPECT_EQ(tags.Artist, c.tags.Artist);
        EXPECT_EQ(tags.Title, c.tags.Title);
        EXPECT_EQ(tags.Album, c.tags.Album);
        EXPECT_EQ(tags.Track, c.tags.Track);
    }
}

} // namespace
