// The format part of ReadMpegInfo: the format line and the picture for streams made by lame and
// ffmpeg, and for hand-built frames where no encoder makes them (Layer I, Xing counts, damage).
#include "AudioFixtures.h"
#include "HandBuiltBytes.h"
#include "QtPrinting.h"
#include "ShownTag.h"
#include "TagWriter.h"
#include "fileinfo/ReadMpegInfo.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Checks the format line and picture number that ReadMpegInfo gives for streams created at test
// time. Each case carries a maker, produced by Lame, Ffmpeg, Bytes or a lambda, which creates its
// file only when the test loop calls it with a path inside the fixture's temporary directory. The
// maker's error text must be empty before the file is read. The later tests measure real VBR
// averages against the file size and show how the two switches select tag text and format
// independently.
const QString UnknownFormat = QStringLiteral("unknown format");

struct FormatCase {
    const char* name;
    std::function<QString(const QString& path)> make; // returns an error description
    QString tooltip;
    int picture;
};

// The returned closure must capture by copy, since it runs long after this function's parameters
// are gone. Nothing is encoded here; the work starts when the test calls FormatCase::make.
auto Lame(QStringList arguments, ToneSpec tone = {}) {
    return [=](const QString& path) { return MakeMp3(path, arguments, tone); };
}

auto Ffmpeg(QStringList arguments, ToneSpec tone = {}) {
    return [=](const QString& path) { return MakeWithFfmpeg(path, arguments, tone); };
}

// Adapts WriteBytes to the maker convention, where an empty string means success. Its true or
// false result therefore becomes either an empty QString or a short error that the ASSERT on
// make() can print.
auto Bytes(QByteArray bytes) {
    return [=](const QString& path) {
        return WriteBytes(path, bytes) ? QString() : QStringLiteral("cannot write");
    };
}

// Starting from an empty QByteArray makes each + append a byte instead of adding integers. The
// casts keep the low eight bits, so 6000 (0x1770) becomes 00 00 17 70, the byte order a Xing
// header uses.
QByteArray BigEndian32(quint32 value) {
    return QByteArray{} + char(value >> 24) + char(value >> 16) + char(value >> 8) + char(value);
}

// A 128 kbit/s 44.1 kHz joint-stereo MPEG-1 Layer III stream of `size` bytes whose first frame
// holds a Xing header; `frameCount` < 0 leaves the count out of it.
QByteArray XingStream(qint64 size, qint64 frameCount) {
    // At 128 kbit/s and 44.1 kHz a Layer III frame is 144 * 128000 / 44100 = 417.96, so 417 bytes
    // without padding. The lengths below depend on this header; changing its rate or bit rate
    // means changing 417 too.
    const QByteArray header("\xFF\xFB\x90\x40", 4);
    // Xing stands at offset 36: four header bytes plus the 32 bytes of side information that a
    // two-channel MPEG-1 Layer III frame has. The number after it is a flag word, where bit 0
    // announces that a frame count follows. With flags 0 no count is written at all.
    QByteArray first = header + QByteArray(32, 0) + "Xing" +
                       (frameCount < 0 ? BigEndian32(0) : BigEndian32(1) + BigEndian32(frameCount));
    // Fills the first frame to its exact length, so that the next header lies where the frame size
    // says it should. With a count, 48 bytes are in use and 369 zeros follow.
    first.append(417 - first.size(), '\0');
    QByteArray stream = first + Frames(header, 417, 2);
    // The zeros only stretch the stream, because the average bit rate depends on its size and not
    // on real frames. `size` has to be at least the bytes already built; the callers here pass
    // 100000 or more.
    stream.append(size - stream.size(), '\0');
    return stream;
}

class MpegFormatTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
};

// Each case is read twice, with and without tags, and must give the same line and picture both
// times.
TEST_F(MpegFormatTest, FormatLineAndPictureFollowTheStream) {
    const ToneSpec at48k{.rate = 48000};
    const ToneSpec at32k{.rate = 32000};
    const ToneSpec at22k{.rate = 22050};
    const ToneSpec at24k{.rate = 24000};
    const ToneSpec at8kMono{.seconds = 1, .rate = 8000, .channels = 1};
    // A frame sync run inside a tag picture: only skipping the tag keeps the search off it.
    const QByteArray fakeFramesInPicture = Id3v2(3, 0, Frame23("APIC", Frames("\xFF\xFB\x50\x40", 208, 3)));
    // The Xing averages follow from size and count: 6000 frames * 1152 samples / 44100 Hz are
    // 156.7 s, and 4,000,000 bytes over that time give 204 kbit/s. With 9423 frames it is 246.2 s
    // and 130 kbit/s. The picture does not follow the bit rate alone: 128 kbit/s gives 224 in
    // stereo but 222 in mono, and 320 kbit/s gives 226 at 44.1 kHz but 225 at 48 kHz. 221 goes
    // with the unknown format.
    const std::vector<FormatCase> cases = {
        {"lame 128 kbit/s with its Info frame", Lame({"-b", "128"}),
         "MPG 1 Layer 3 - 128 KBps 44 KHz (joint stereo)", 224},
        {"lame 128 kbit/s without Info frame", Lame({"-b", "128", "-t"}),
         "MPG 1 Layer 3 - 128 KBps 44 KHz (joint stereo)", 224},
        {"stereo", Lame({"-b", "128", "-m", "s"}), "MPG 1 Layer 3 - 128 KBps 44 KHz (stereo)", 224},
        {"dual channel", Lame({"-b", "128", "-m", "d"}), "MPG 1 Layer 3 - 128 KBps 44 KHz (dual channel)",
         224},
        {"mono", Lame({"-b", "128", "-m", "m"}), "MPG 1 Layer 3 - 128 KBps 44 KHz (mono)", 222},
        {"112 kbit/s", Lame({"-b", "112"}), "MPG 1 Layer 3 - 112 KBps 44 KHz (joint stereo)", 222},
        {"160 kbit/s", Lame({"-b", "160"}), "MPG 1 Layer 3 - 160 KBps 44 KHz (joint stereo)", 225},
        {"320 kbit/s", Lame({"-b", "320"}), "MPG 1 Layer 3 - 320 KBps 44 KHz (joint stereo)", 226},
        {"320 kbit/s at 48 kHz", Lame({"-b", "320"}, at48k), "MPG 1 Layer 3 - 320 KBps 48 KHz (joint stereo)",
         225},
        {"192 kbit/s at 32 kHz", Lame({"-b", "192"}, at32k), "MPG 1 Layer 3 - 192 KBps 32 KHz (joint stereo)",
         222},
        {"MPEG-2 at 22.05 kHz", Lame({"-b", "64"}, at22k), "MPG 2 Layer 3 - 64 KBps 22 KHz (joint stereo)",
         222},
        {"MPEG-2.5 at 8 kHz", Lame({"-b", "16"}, at8kMono), "MPG 2.5 Layer 3 - 16 KBps 8 KHz (mono)", 222},
        {"MPEG-1 Layer II from ffmpeg", Ffmpeg({"-c:a", "mp2", "-b:a", "192k", "-f", "mp2"}),
         "MPG 1 Layer 2 - 192 KBps 44 KHz (stereo)", 225},
        {"MPEG-2 Layer II from ffmpeg", Ffmpeg({"-c:a", "mp2", "-b:a", "64k", "-f", "mp2"}, at24k),
         "MPG 2 Layer 2 - 64 KBps 24 KHz (stereo)", 222},
        {"MPEG-1 Layer I, 448 kbit/s", Bytes(Frames("\xFF\xFF\xE0\x00", 484, 4)),
         "MPG 1 Layer 1 - 448 KBps 44 KHz (stereo)", 225},
        {"MPEG-2 Layer I, 256 kbit/s at 16 kHz", Bytes(Frames("\xFF\xF7\xE8\x80", 768, 4)),
         "MPG 2 Layer 1 - 256 KBps 16 KHz (dual channel)", 222},
        {"Xing: 4,000,000 bytes in 6000 frames", Bytes(XingStream(4000000, 6000)),
         "MPG 1 Layer 3 - v.204 KBps 44 KHz (joint stereo)", 225},
        {"Xing: about 128 kbit/s", Bytes(XingStream(4000000, 9423)),
         "MPG 1 Layer 3 - v.130 KBps 44 KHz (joint stereo)", 223},
        {"Xing without frame count", Bytes(XingStream(100000, -1)), UnknownFormat, 221},
        {"free-format frames only", Bytes(Frames("\xFF\xFB\x00\x40", 300, 4)), UnknownFormat, 221},
        {"a file of 200 bytes", Bytes(Frames("\xFF\xFB\x90\x40", 100, 2)), UnknownFormat, 221},
        {"no frame at all", Bytes(QByteArray(5000, '\xFF')), UnknownFormat, 221},
        {"an Ogg Vorbis file", [](const QString& path) { return MakeOgg(path, {}); }, UnknownFormat, 221},
        {"frame syncs in a tag picture",
         [&](const QString& path) {
             // The audio is encoded first and then rewritten in place with the tag in front.
             // ReadBytes is evaluated before WriteBytes is entered, so the old content is in
             // memory by then. The fake frames have a 64 kbit/s header, so a search that stopped
             // at them would not show 128 KBps.
             const QString error = MakeMp3(path, {"-b", "128"});
             return error.isEmpty() && !WriteBytes(path, fakeFramesInPicture + ReadBytes(path))
                        ? "cannot write"
                        : error;
         },
         "MPG 1 Layer 3 - 128 KBps 44 KHz (joint stereo)", 224},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The address difference is the case's index, which gives each case its own file. It works
        // only while the loop variable is a reference into `cases`; a copy would have an unrelated
        // address.
        const QString path = dir_.filePath(QStringLiteral("%1.mp3").arg(&c - cases.data()));
        // A fatal check, as reading a file that was not made would only add misleading failures.
        // It ends the whole test, so later cases do not run.
        ASSERT_EQ(c.make(path).toStdString(), "");
        // The format does not depend on reading tags.
        for (const bool tags : {true, false}) {
            const FileInfoDisplay info = ReadMpegInfo(path, {.GetFileInfos = tags, .GetMP3Format = true});
            EXPECT_EQ(info.Tooltip, c.tooltip);
            EXPECT_EQ(info.Picture, c.picture);
        }
    }
}

// Real VBR streams: the average bit rate comes from the Xing frame count and must match the size
// and length of the stream (a wrong frame duration for MPEG-2 would double it).
TEST_F(MpegFormatTest, VariableBitRateIsTheAverageOverTheStream) {
    struct VbrCase {
        ToneSpec tone;
        QString prefix, suffix;
    };
    const std::vector<VbrCase> cases = {
        {{.seconds = 3}, "MPG 1 Layer 3 - v.", " KBps 44 KHz (joint stereo)"},
        {{.seconds = 3, .rate = 22050}, "MPG 2 Layer 3 - v.", " KBps 22 KHz (joint stereo)"},
    };
    for (const VbrCase& c : cases) {
        SCOPED_TRACE(c.prefix.toStdString() + c.suffix.toStdString());
        // The sample rate keeps the two file names apart: vbr44100.mp3 or whatever the default
        // rate is, and vbr22050.mp3.
        const QString path = dir_.filePath(QStringLiteral("vbr%1.mp3").arg(c.tone.rate));
        ASSERT_EQ(MakeMp3(path, {"-V", "2"}, c.tone).toStdString(), "");
        const QString line = ReadMpegInfo(path, {}).Tooltip;
        // Must be fatal, because the extraction below cuts out the number by the lengths of prefix
        // and suffix and makes sense only if both are there.
        ASSERT_TRUE(line.startsWith(c.prefix) && line.endsWith(c.suffix)) << line.toStdString();
        const double shown =
            line.mid(c.prefix.size(), line.size() - c.prefix.size() - c.suffix.size()).toDouble();
        // Bits divided by seconds and by 1000, so 72,000 bytes in 3 s would be 192 kbit/s. The 10
        // % margin leaves room for the encoder's padding and for rounding, while a doubled or
        // halved frame duration falls far outside it.
        const double expected = QFileInfo(path).size() * 8.0 / c.tone.seconds / 1000;
        EXPECT_NEAR(shown, expected, expected * 0.1);
    }
}

// Text depends on the first switch, picture and tooltip on the second, and neither may affect the
// other.
TEST_F(MpegFormatTest, TheSwitchesDecideWhatIsRead) {
    const QString path = dir_.filePath("tagged.mp3");
    ASSERT_EQ(MakeMp3(path, {"-b", "128"}).toStdString(), "");
    ASSERT_TRUE(WriteId3v2(path, 3, {{"TPE1", {"Band"}}, {"TIT2", {"Song"}}}));
    const QString text = Shown("Band", "Song");
    const QString format = QStringLiteral("MPG 1 Layer 3 - 128 KBps 44 KHz (joint stereo)");
    const QString nothing = QStringLiteral("no information aviable");
    struct SwitchCase {
        FileInfoSwitches switches;
        QString path, text;
        int picture;
        QString tooltip;
    };
    // Picture 220 means that the format was not asked for, 221 that it was asked for but not
    // found. The missing file shows the difference: 221 with the format switch on, 220 with it
    // off.
    const std::vector<SwitchCase> cases = {
        {{true, true}, path, text, 224, format},
        {{false, true}, path, "", 224, format},
        {{true, false}, path, text, 220, nothing},
        {{false, false}, path, "", 220, nothing},
        {{true, true}, dir_.filePath("missing.mp3"), "", 221, UnknownFormat},
        {{false, false}, dir_.filePath("missing.mp3"), "", 220, nothing},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.switches.GetFileInfos << c.switches.GetMP3Format << " " << c.path.toStdString());
        const FileInfoDisplay info = ReadMpegInfo(c.path, c.switches);
        EXPECT_EQ(info.Text, c.text);
        EXPECT_EQ(info.Picture, c.picture);
        EXPECT_EQ(info.Tooltip, c.tooltip);
    }
}

} // namespace
