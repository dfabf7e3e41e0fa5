// The tag part of ReadMpegInfo: what eText shows for MP3 files tagged by TagLib in every ID3
// version and text encoding, and for hand-built tags of layouts that only bytes can show.
#include "AudioFixtures.h"
#include "HandBuiltBytes.h"
#include "QtPrinting.h"
#include "ShownTag.h"
#include "TagWriter.h"
#include "fileinfo/ReadMpegInfo.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The untagged audio every case starts from.
const QString AudioFormat = QStringLiteral("MPG 1 Layer 3 - 128 KBps 44 KHz (joint stereo)");

// Encodes the audio once for the whole suite and shares its bytes between the tests. The directory
// is shared too, so tests must use distinct file names; that is why one loop names its files by
// number and the other puts "damaged" in front.
class MpegTags : public ::testing::Test {
protected:
    // Only stores the encoder's error. SetUp reports it, so each test fails with the reason and
    // does not go on with unusable audio.
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        const QString path = dir_->filePath("audio.mp3");
        error_ = MakeMp3(path, {"-b", "128"});
        audio_ = ReadBytes(path);
    }
    // Deleting the QTemporaryDir removes the directory with the files in it, so this has to wait
    // until the last test of the suite has finished.
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies may rely on
    // audio_.
    void SetUp() override { ASSERT_EQ(error_.toStdString(), ""); }

    // A pointer, so that the directory is created and removed at the suite's start and end and not
    // during static initialisation and program exit.
    static QTemporaryDir* dir_;
    static QString error_;
    static QByteArray audio_;
};
QTemporaryDir* MpegTags::dir_ = nullptr;
QString MpegTags::error_;
QByteArray MpegTags::audio_;

// The tag function returns true on success. It either changes the file already at `path`, as the
// TagLib makers do, or writes the file anew from `audio`, as Around does.
struct TagCase {
    const char* name;
    // Tags the untagged copy at `path`, given the audio bytes.
    std::function<bool(const QString& path, const QByteArray& audio)> tag;
    QString text;
};

// Needs an existing audio file at `path`, because it adds a tag to it. The audio argument is
// ignored and is there only to fit TagCase::tag.
auto TagLibV2(int version, std::vector<TextFrame> frames) {
    return [=](const QString& path, const QByteArray&) { return WriteId3v2(path, version, frames); };
}

auto TagLibV1(Id3v1Fields fields) {
    return [=](const QString& path, const QByteArray&) { return WriteId3v1(path, fields); };
}

// The file as `before` + audio + `after`.
auto Around(QByteArray before, QByteArray after = {}) {
    // Replaces whatever is at `path`. The bytes are joined without any gap, so the audio starts
    // exactly where `before` ends.
    return [=](const QString& path, const QByteArray& audio) {
        return WriteBytes(path, before + audio + after);
    };
}

// The 0 is the ID3v2 encoding number for Latin-1. The text ends at its first zero byte, as it
// comes in as a plain C string.
QByteArray Latin1(const char* text) {
    return TextContent(0, text);
}

// Encoding number 1 is UTF-16 with a byte order mark, and FE FF marks big-endian. The high byte of
// each unit therefore goes first: 東 (U+6771) becomes 67 71.
QByteArray Utf16BigEndianWithMark(const QString& text) {
    QByteArray bytes("\xFE\xFF", 2);
    // Walks UTF-16 code units, not characters, so a character outside the basic plane would
    // correctly go out as two units.
    for (const QChar c : text)
        bytes += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xFF));
    return TextContent(1, bytes);
}

const QString OnlyArtistAndTitle = Shown("Band", "Song");

TEST_F(MpegTags, EveryVersionAndEncodingFillsTheTitleTemplate) {
    using E = FrameEncoding;
    const std::vector<TagCase> cases = {
        {"ID3v2.3 Latin-1, all five fields",
         TagLibV2(3, {{"TPE1", {"Björk"}},
                      {"TIT2", {"Jóga"}},
                      {"TALB", {"Homogenic"}},
                      {"TRCK", {"5/12"}},
                      {"TYER", {"1997"}}}),
         Shown("Björk", "Jóga", "1997", "Homogenic", "5/12")},
        {"ID3v2.3 UTF-16 (little-endian with mark)",
         TagLibV2(3, {{"TPE1", {"Дельфин"}, E::Utf16}, {"TIT2", {"Глаза"}, E::Utf16}, {"TRCK", {"3"}}}),
         Shown("Дельфин", "Глаза", Unfilled, Unfilled, "3")},
        {"ID3v2.3 UTF-16 big-endian with mark (hand-built)",
         Around(Id3v2(3, 0,
                      Frame23("TPE1", Utf16BigEndianWithMark(QStringLiteral("Mötley Crüe"))) +
                          Frame23("TIT2", Utf16BigEndianWithMark(QStringLiteral("東京"))) +
                          QByteArray(64, 0))),
         Shown("Mötley Crüe", "東京")},
        {"ID3v2.4 UTF-8 with the recording time as year",
         TagLibV2(4, {{"TPE1", {"Sigur Rós"}, E::Utf8},
                      {"TIT2", {"Ný batterí"}, E::Utf8},
                      {"TALB", {"Ágætis byrjun"}, E::Utf8},
                      {"TDRC", {"1999"}}}),
         Shown("Sigur Rós", "Ný batterí", "1999", "Ágætis byrjun")},
        {"ID3v2.4 UTF-16 big-endian without mark",
         TagLibV2(4, {{"TPE1", {"坂本龍一"}, E::Utf16BigEndian},
                      {"TIT2", {"戦場のメリークリスマス"}, E::Utf16BigEndian}}),
         Shown("坂本龍一", "戦場のメリークリスマス")},
        {"ID3v2.4 UTF-16 with mark",
         TagLibV2(4, {{"TPE1", {"Band"}, E::Utf16}, {"TIT2", {"Song"}, E::Utf16}}), OnlyArtistAndTitle},
        {"ID3v2.4 frame with two values shows the first",
         TagLibV2(4, {{"TPE1", {"Band", "Guest"}, E::Utf8}, {"TIT2", {"Song"}}}), OnlyArtistAndTitle},
        {"ID3v2.3 with only title and artist", TagLibV2(3, {{"TIT2", {"Song"}}, {"TPE1", {"Band"}}}),
         OnlyArtistAndTitle},
        {"ID3v2.3 with two artist frames shows the first",
         TagLibV2(3, {{"TPE1", {"Band"}}, {"TIT2", {"Song"}}, {"TPE1", {"Other"}}}), OnlyArtistAndTitle},
        {"ID3v2.2 three-letter frames (hand-built)",
         Around(Id3v2(2, 0,
                      Frame22("TP1", Latin1("Band")) + Frame22("TT2", Latin1("Song")) +
                          Frame22("TAL", Latin1("Album")) + Frame22("TRK", Latin1("7")) +
                          Frame22("TYE", Latin1("2001")) + QByteArray(32, 0))),
         Shown("Band", "Song", "2001", "Album", "7")},
        {"ID3v1 with track 0",
         TagLibV1({.title = "Title", .artist = "Artist", .album = "Album", .year = 2003, .track = 0}),
         Shown("Artist", "Title", "2003", "Album", "0")},
        {"ID3v1.1 with track 7 and Latin-1 text",
         TagLibV1(
             {.title = "Café", .artist = "Zoë", .album = "Ça va", .comment = "c", .year = 1990, .track = 7}),
         Shown("Zoë", "Café", "1990", "Ça va", "7")},
        {"ID3v1.0 whose comment fills the track byte has no track",
         Around({}, Id3v1("Title", "Artist", "Album", "2003", QByteArray(30, 'x'))),
         Shown("Artist", "Title", "2003", "Album", "0")},
        {"ID3v2.4 is read before ID3v1",
         [](const QString& path, const QByteArray&) {
             // Puts both tags into one file, and && leaves out the second write if the first
             // fails. The ID3v1 tag has different names, so "Older - Old" in the result would
             // reveal the wrong reading order.
             return WriteId3v2(path, 4, {{"TPE1", {"Band"}}, {"TIT2", {"Song"}}}) &&
                    WriteId3v1(path, {.title = "Old", .artist = "Older"});
         },
         OnlyArtistAndTitle},
        {"Unknown ID3v2 version falls back to ID3v1",
         Around(Id3v2(5, 0, Frame23("TPE1", Latin1("New")) + QByteArray(16, 0)),
                Id3v1("Song", "Band", "", "", QByteArray(30, 0))),
         Shown("Band", "Song", Unfilled, Unfilled, "0")},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir_->filePath(QStringLiteral("%1.mp3").arg(&c - cases.data()));
        // Gives the TagLib makers a fresh untagged file to work on. The Around cases overwrite it.
        ASSERT_TRUE(WriteBytes(path, audio_));
        ASSERT_TRUE(c.tag(path, audio_));
        const FileInfoDisplay info = ReadMpegInfo(path, {});
        EXPECT_EQ(info.Text, c.text);
        // The tag must not disturb the search for the first frame, whatever its version or length.
        EXPECT_EQ(info.Tooltip, AudioFormat);
    }
}

// Tags that end badly or use the rarer parts of the format. The audio must still be found right
// behind the tag.
TEST_F(MpegTags, DamagedAndUnusualTagsEndTheWalkAtTheTagEnd) {
    const QByteArray band = Frame23("TPE1", Latin1("Band"));
    const QByteArray song = Frame23("TIT2", Latin1("Song"));
    // TPE1 "ÿà": unsynchronisation puts a 0 between the two bytes.
    const QByteArray unsynchronisedArtist = QByteArray("TPE1\0\0\0\x03\0\0\0\xFF\0\xE0", 14);
    // In ID3v2.3 the extended header's size leaves out its own four bytes. The 6 covers two flag
    // bytes and four bytes of padding size, so ten bytes must be skipped before the first frame.
    const QByteArray extendedHeader = QByteArray("\0\0\0\x06\0\0\0\0\0\0", 10);
    // Flags 0x03 combine unsynchronisation (0x02) and a data length (0x01). The first four bytes
    // hold that length, 3: the encoding byte, FF and E0 once the inserted 0 is removed. The reader
    // has to skip the length and undo the insertion to get "ÿà".
    const QByteArray dataLengthAndUnsynchronisedSong =
        Frame24("TIT2", QByteArray("\0\0\0\x03\0\xFF\0\xE0", 8), 0x03);
    // A frame of 200 bytes whose size a writer put down as a plain number, not synchsafe.
    const QByteArray plainSizedFrame = QByteArray("PRIV\0\0\0\xC8\0\0", 10) + QByteArray(200, 'p');
    // In the unsynchronised ID3v2.3 tag the artist frame gives size 3 but takes four bytes in the
    // file, so a reader that took sizes from the raw bytes would lose its place before TIT2. The
    // plain-number size C8 has its top bit set, which a synchsafe byte cannot have; only by
    // stepping over all 200 bytes is the title found. The empty title case has a second, filled
    // TIT2 behind it: the first one decides, even when it is empty.
    const std::vector<TagCase> cases = {
        {"a frame whose size runs past the tag",
         Around(Id3v2(3, 0, band + Frame23("TIT2", Latin1("Song"), 5000))), Shown("Band", Unfilled)},
        {"a frame whose size runs past the end of the file",
         Around(Id3v2(3, 0, band + Frame23("TIT2", Latin1("Song"), 50000000), 60000000)),
         Shown("Band", Unfilled)},
        {"a tag without padding, audio right behind its last frame", Around(Id3v2(3, 0, band + song)),
         OnlyArtistAndTitle},
        {"an empty title frame shows the unknown mark",
         Around(Id3v2(3, 0, band + Frame23("TIT2", Latin1("")) + song)), Shown("Band", Unfilled)},
        {"an unsynchronised ID3v2.3 tag", Around(Id3v2(3, 0x80, unsynchronisedArtist + song)),
         Shown("ÿà", "Song")},
        {"an ID3v2.3 extended header", Around(Id3v2(3, 0x40, extendedHeader + band + song)),
         OnlyArtistAndTitle},
        {"an ID3v2.4 frame with data length and unsynchronisation",
         Around(Id3v2(4, 0, Frame24("TPE1", Latin1("Band")) + dataLengthAndUnsynchronisedSong)),
         Shown("Band", "ÿà")},
        {"an ID3v2.4 frame size written as a plain number",
         Around(Id3v2(4, 0,
                      Frame24("TPE1", Latin1("Band")) + plainSizedFrame + Frame24("TIT2", Latin1("Song")))),
         OnlyArtistAndTitle},
        {"a tag with padding but no wanted frame", Around(Id3v2(3, 0, QByteArray(100, 0))),
         Shown(Unfilled, Unfilled)},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir_->filePath(QStringLiteral("damaged%1.mp3").arg(&c - cases.data()));
        // No untagged copy is written first, as the cases in this table all use Around, which
        // writes the complete file.
        ASSERT_TRUE(c.tag(path, audio_));
        const FileInfoDisplay info = ReadMpegInfo(path, {});
        EXPECT_EQ(info.Text, c.text);
        EXPECT_EQ(info.Tooltip, AudioFormat);
        EXPECT_EQ(info.Picture, Exactly128Picture);
    }
}

TEST_F(MpegTags, FilesWithoutTagsShowNoText) {
    const QString untagged = dir_->filePath("untagged.mp3");
    ASSERT_TRUE(WriteBytes(untagged, audio_));
    EXPECT_EQ(ReadMpegInfo(untagged, {}).Text, "");
    // 127 bytes are too few for any tag, even one that begins like ID3v2.
    const QString tiny = dir_->filePath("tiny.mp3");
    // leftJustified brings the short tag to 127 bytes, one less than an ID3v1 tag takes. The
    // artist frame is complete, so only the length of the file can make the text empty.
    ASSERT_TRUE(WriteBytes(tiny, Id3v2(3, 0, Frame23("TPE1", Latin1("Band"))).leftJustified(127, '\0')));
    EXPECT_EQ(ReadMpegInfo(tiny, {}).Text, "");
    EXPECT_EQ(ReadMpegInfo(dir_->filePath("missing.mp3"), {}).Text, "");
}

} // namespace
