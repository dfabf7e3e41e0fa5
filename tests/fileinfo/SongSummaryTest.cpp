// ReadSongSummary: the artist, title and playing time the playlist shows, for every streamed
// format made by the Debian tools at test time, and what damaged or foreign files give.
#include "fileinfo/SongSummary.h"

#include "AudioFixtures.h"
#include "QtPrinting.h"
#include "TagWriter.h"
#include "fileinfo/ReadApeTag.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks ReadSongSummary, the helpers that turn its result into row text, and the APE tag reader.
// A parameterised test makes a 2.5-second file in each streamed format and compares tags and
// length with known values. Plain tests then cover damaged and misnamed files, modules, and the
// text helpers on their own. The last part builds APEv2 tags byte by byte and reads text, fields
// and cover back from them.
constexpr double Seconds = 2.5;

// `tagged` comes last and defaults to true, so only rows without tags (WAV and WMA) have to give
// it.
struct FormatCase {
    const char* file;
    std::function<QString(const QString&)> make;
    qint64 toleranceMs; // lossy codecs pad to their frame size; the header's time may include it
    bool tagged = true;
};

QStringList Tags() {
    return {"-metadata", "artist=The Band", "-metadata", "title=Song", "-metadata", "track=3"};
}

// The closure copies only the pointer `codec`, not the characters. That is fine for the string
// literals used below; a temporary buffer would be gone by the time it runs.
auto Ffmpeg(const char* codec) {
    return [=](const QString& path) {
        return MakeWithFfmpeg(path, QStringList{"-c:a", QLatin1String(codec)} + Tags(), {Seconds});
    };
}

// Makes the audio first and tags it in a second step with an ID3v2.3 tag, unlike the other ffmpeg
// formats, which get their tags from the command line. The error of the first step is returned
// before the tag is tried.
QString Mp2(const QString& path) {
    if (QString error = MakeWithFfmpeg(path, {"-c:a", "mp2"}, {Seconds}); !error.isEmpty()) return error;
    return WriteId3v2(path, 3, {{"TPE1", {"The Band"}}, {"TIT2", {"Song"}}}) ? QString() : "no tag written";
}

auto Lame(QStringList arguments) {
    return [=](const QString& path) {
        return MakeMp3(path, arguments + QStringList{"--ta", "The Band", "--tt", "Song"}, {Seconds});
    };
}

class SongSummaryFormats : public ::testing::TestWithParam<FormatCase> {};

// Runs once for each FormatCase listed below, with a fresh directory each time, so the file names
// need not differ for the sake of the disk.
TEST_P(SongSummaryFormats, TagsAndLengthFromTheHeaders) {
    const FormatCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(c.file));
    ASSERT_EQ(c.make(path), QString());
    const SongSummary summary = ReadSongSummary(SummaryKind::Stream, path);
    // Untagged formats skip the text checks, but their length is still checked below.
    if (c.tagged) {
        EXPECT_EQ(summary.Artist, "The Band");
        EXPECT_EQ(summary.Title, "Song");
        EXPECT_EQ(SummaryLine(summary), "The Band - Song");
    }
    EXPECT_NEAR(summary.LengthMs, Seconds * 1000, c.toleranceMs) << c.file;
    // The text drops the fraction, so 2500 ms shows as 0:02. Even with the widest tolerance, 120
    // ms, the length stays between 2380 and 2620 ms, so padding cannot change the second shown.
    EXPECT_EQ(LengthText(summary.LengthMs), "0:02");
}

INSTANTIATE_TEST_SUITE_P(
    EveryStream, SongSummaryFormats,
    ::testing::Values(
        FormatCase{"song.wav", [](const QString& p) { return MakeWav(p, {Seconds}); }, 1, false},
        FormatCase{"cbr.mp3", Lame({"-b", "128"}), 60}, FormatCase{"vbr.mp3", Lame({"-V", "2"}), 60},
        FormatCase{"song.mp2", Mp2, 60}, FormatCase{"song.ogg", Ffmpeg("libvorbis"), 30},
        FormatCase{"song.opus", Ffmpeg("libopus"), 30}, FormatCase{"song.flac", Ffmpeg("flac"), 1},
        FormatCase{"aac.m4a", Ffmpeg("aac"), 60}, FormatCase{"alac.m4a", Ffmpeg("alac"), 1},
        FormatCase{"song.wv", Ffmpeg("wavpack"), 1}, FormatCase{"song.wma", Ffmpeg("wmav2"), 120, false}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "song.wav"
        // becomes "song_wav". The results must also be unique, which is why the two MP3 and the
        // two M4A rows have different file names.
        QString name = QLatin1String(info.param.file);
        return name.replace(u'.', u'_').toStdString();
    });

// A length of -1 means unknown. Files that cannot be opened as songs, such as a missing one or a
// folder, must equal a default SongSummary in all fields compared.
TEST(SongSummary, DamagedForeignAndMissingFilesGiveWhatTheyCan) {
    QTemporaryDir dir;
    const QString flac = dir.filePath("song.flac");
    ASSERT_EQ(Ffmpeg("flac")(flac), QString());
    const QByteArray bytes = ReadBytes(flac);
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 length;
    };
    // The first 200 bytes of a FLAC file include STREAMINFO, which ends at byte 42 and holds the
    // sample count and rate. The length is therefore still exact although nearly all audio is
    // gone. The same FLAC bytes under a .wv name give -1.
    const Case cases[] = {
        {"cut.flac", bytes.left(200), 2500}, // STREAMINFO is at the front
        {"empty.flac", QByteArray(), -1},
        {"text.ogg", QByteArray("not an ogg file at all"), -1},
        {"zeros.m4a", QByteArray(4096, '\0'), -1},
        {"flac-named.wv", bytes, -1}, // the name says another format
        {"garbage.mp3", QByteArray(5000, '\x55'), -1},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        EXPECT_EQ(ReadSongSummary(SummaryKind::Stream, path).LengthMs, c.length) << c.name;
    }
    EXPECT_EQ(ReadSongSummary(SummaryKind::Stream, dir.filePath("missing.mp3")), SongSummary());
    EXPECT_EQ(ReadSongSummary(SummaryKind::Stream, dir.path()), SongSummary()); // a folder
}

TEST(SongSummary, ModulesShowTheirSongName) {
    QTemporaryDir dir;
    // The name field is 20 bytes and directly follows the signature. Its zero filling must not
    // reach the row text.
    QByteArray xm = QByteArray("Extended Module: ") + QByteArray("Tune name").leftJustified(20, '\0');
    xm.append(QByteArray(400, '\0'));
    ASSERT_TRUE(WriteBytes(dir.filePath("tune.xm"), xm));
    ASSERT_TRUE(WriteBytes(dir.filePath("tune.mid"), QByteArray("MThd") + QByteArray(100, '\0')));
    EXPECT_EQ(SummaryLine(ReadSongSummary(SummaryKind::Module, dir.filePath("tune.xm"))), "Tune name");
    EXPECT_EQ(ReadSongSummary(SummaryKind::Module, dir.filePath("tune.mid")), SongSummary());
}

TEST(SongSummary, RowTextAndLengthText) {
    EXPECT_EQ(SummaryLine({"Artist", "Title", 1}), "Artist - Title");
    EXPECT_EQ(SummaryLine({"", "Title", 1}), "Title");
    EXPECT_EQ(SummaryLine({"Artist", "", 1}), ""); // without a title the file name stays
    // The values sit on both sides of each change of form: 59999 ms is still 0:59, and hours
    // appear only from 3600000 ms on. In 36061000 ms there are 36061 s, which is 10 h, 1 min and 1
    // s, so minutes and seconds get two digits once a larger unit precedes them.
    const std::pair<qint64, const char*> times[] = {
        {-1, ""},           {0, "0:00"},          {59999, "0:59"},       {60000, "1:00"},
        {3599999, "59:59"}, {3600000, "1:00:00"}, {36061000, "10:01:01"}};
    for (const auto& [ms, text] : times)
        EXPECT_EQ(LengthText(ms), QLatin1String(text)) << ms;
}

// APEv2 items as WavPack files carry them: keys in any case, the first of a list of values, a
// cover, and a tag before an ID3v1 tag.
QByteArray ApeItem(const QByteArray& key, const QByteArray& value, quint32 flags = 0) {
    // The item begins with two little-endian 32-bit numbers, the value's size and the flags. Then
    // come the key, a zero byte and the value. The size counts the value alone: "Track" with "4/9"
    // stores 3 but takes 8 + 5 + 1 + 3 = 17 bytes.
    QByteArray item(8, '\0');
    qToLittleEndian<quint32>(value.size(), item.data());
    qToLittleEndian<quint32>(flags, item.data() + 4);
    return item + key + '\0' + value;
}

QByteArray ApeTag(const QList<QByteArray>& items) {
    QByteArray body;
    for (const QByteArray& i : items)
        body += i;
    // The footer is 32 bytes: the 8-byte mark and 24 bytes for version, size, item count, flags
    // and reserved space. Flags stay 0, and no header is written in front of the items.
    QByteArray footer("APETAGEX");
    footer.append(QByteArray(24, '\0'));
    qToLittleEndian<quint32>(2000, footer.data() + 8);
    // In APEv2 the size covers the items and this footer. A reader at the end of the file goes
    // back by this amount to find the first item.
    qToLittleEndian<quint32>(body.size() + 32, footer.data() + 12);
    qToLittleEndian<quint32>(items.size(), footer.data() + 16);
    return body + footer;
}

TEST(ApeTag, ReadsItemsAndCoverFromTheEnd) {
    QTemporaryDir dir;
    const QByteArray image("\x89PNG\r\n\x1a\nimage");
    // "One\0Two" needs its explicit length 7, or the string would end at the zero byte and the
    // list would have one value. Flags 2 mark binary items. The front cover's value is a file
    // name, a zero byte and then the image, and the back cover stands before it so that taking the
    // first cover found would fail.
    const QByteArray tag = ApeTag({ApeItem("ARTIST", "Band"), ApeItem("title", QByteArray("One\0Two", 7)),
                                   ApeItem("Track", "4/9"), ApeItem("Cover Art (Back)", "b.jpg\0back", 2),
                                   ApeItem("Cover Art (Front)", QByteArray("f.png\0", 6) + image, 2)});
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    // An ID3v1 tag is exactly 128 bytes at the end of a file, so here the APE footer must be
    // looked for that much earlier.
    const QByteArray id3v1 = QByteArray("TAG").leftJustified(128, '\0');
    // The last case keeps only the 32-byte footer. Its size field still counts the items, so they
    // would have to start before the beginning of the file, and the result must be empty.
    const Case cases[] = {
        {"tag.wv", QByteArray(100, 'x') + tag, "Band - One\n???, ??? (Track 4/9)"},
        {"before-id3v1.wv", QByteArray(100, 'x') + tag + id3v1, "Band - One\n???, ??? (Track 4/9)"},
        {"none.wv", QByteArray(300, 'x'), ""},
        {"size-past-start.wv", tag.right(32), ""},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        SongTags tags;
        QByteArray cover;
        EXPECT_EQ(ReadApeTag(path, &tags, &cover), c.text) << c.name;
        // Files without a usable tag are checked for their text only; what `tags` and `cover` hold
        // afterwards is left open.
        if (c.text.isEmpty()) continue;
        EXPECT_EQ(tags, (SongTags{"Band", "One", "", 4})) << c.name;
        EXPECT_EQ(cover, image) << c.name;
    }
}

} // namespace
