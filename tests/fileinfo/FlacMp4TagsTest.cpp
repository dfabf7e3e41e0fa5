// ReadFlacComments and ReadMp4Tags: eText for FLAC and MP4 files whose tags ffmpeg wrote, and for
// hand-built files where the layout itself is the question (ID3v2 in front, large blocks, 64-bit
// box sizes, damaged lengths).
#include "AudioFixtures.h"
#include "HandBuiltBytes.h"
#include "QtPrinting.h"
#include "ShownTag.h"
#include "fileinfo/ReadFlacComments.h"
#include "fileinfo/ReadMp4Tags.h"
#include "fileinfo/ReadSongInfo.h"
#include "playback/CoverFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One row of the table tests: make() writes the file when the loop reaches the row, and text is
// what the reader must then return, empty where it finds no usable tags.
struct TagCase {
    const char* name;
    std::function<QString(const QString& path)> make; // returns an error description
    QString text;
};

// ffmpeg wants the option repeated for each pair, so two pairs become four arguments.
QStringList Metadata(const QStringList& pairs) {
    QStringList arguments;
    for (const QString& pair : pairs)
        arguments << "-metadata" << pair;
    return arguments;
}

// The closure holds copies of codec and pairs, because it runs in the test loop, after the
// temporaries passed here are gone.
auto Ffmpeg(QStringList codec, const QStringList& pairs) {
    return [=](const QString& path) { return MakeWithFfmpeg(path, codec + Metadata(pairs) + QStringList{}); };
}

// Replaces the file's bytes by `change` of them.
auto Changed(std::function<QString(const QString&)> make, std::function<QByteArray(QByteArray)> change) {
    // Both functions are captured by value for the same late call. If make fails, its error is
    // passed on and the file is not touched.
    return [=](const QString& path) {
        const QString error = make(path);
        return !error.isEmpty()                            ? error
               : WriteBytes(path, change(ReadBytes(path))) ? QString()
                                                           : "cannot write";
    };
}

// Used for MP4 box sizes, FLAC block lengths and the numbers of a FLAC picture.
QByteArray BigEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Vorbis comment lists store their lengths little-endian, even inside FLAC, whose own block
// headers are big-endian.
QByteArray LittleEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A FLAC metadata block: flag and type, 24-bit length, body.
QByteArray FlacBlock(int type, bool last, const QByteArray& body) {
    // The top bit of the first byte marks the last block, so a final comment block (type 4) starts
    // with 0x84. mid(1) drops the highest of the four length bytes: a body of 34 bytes gives 00 00
    // 22. The body must therefore stay below 2^24 bytes.
    return char((last ? 0x80 : 0) | type) + BigEndian32(quint32(body.size())).mid(1) + body;
}

QByteArray CommentList(const QList<QByteArray>& comments) {
    // 6 is the length of "vendor". The count of comments follows, then each comment behind its own
    // length.
    QByteArray list = LittleEndian32(6) + "vendor" + LittleEndian32(quint32(comments.size()));
    for (const QByteArray& c : comments)
        list += LittleEndian32(quint32(c.size())) + c;
    return list;
}

// A box's size counts its own header, 4 bytes of size and 4 of type, hence the 8. The type must
// have four characters.
QByteArray Mp4Box(const char* type, const QByteArray& body) {
    return BigEndian32(quint32(8 + body.size())) + QByteArray(type, 4) + body;
}

// The data box starts with the value's type, 1 for UTF-8 text, and a four-byte locale. For "Song"
// the data box is 8 + 8 + 4 = 20 bytes and the item around it 28.
QByteArray Mp4Text(const char* item, const QByteArray& text) {
    return Mp4Box(item, Mp4Box("data", QByteArray("\0\0\0\x01\0\0\0\0", 8) + text));
}

// The tags lie at moov/udta/meta/ilst. Unlike the boxes around it, meta has four bytes of version
// and flags before its first child.
QByteArray Mp4File(const QByteArray& items) {
    return Mp4Box("ftyp", "M4A \0\0\0\0") +
           Mp4Box("moov", Mp4Box("udta", Mp4Box("meta", QByteArray(4, '\0') + Mp4Box("ilst", items))));
}

TEST(FlacComments, CommentsFillTheTitleTemplate) {
    QTemporaryDir dir;
    const QStringList flac{"-c:a", "flac", "-f", "flac"};
    const auto tagged = Ffmpeg(flac, {"title=Song", "artist=Band", "album=Album", "track=5", "date=2003"});
    // STREAMINFO, the block a FLAC file starts with, is 34 bytes long. It is not marked last here,
    // so a reader has to go on to the blocks after it. Some rows capture this variable by
    // reference, so it must outlive the table.
    const QByteArray streamInfo = FlacBlock(0, false, QByteArray(34, '\0'));
    const std::vector<TagCase> cases = {
        {"ffmpeg's comments", tagged, Shown("Band", "Song", "2003", "Album", "5")},
        {"UTF-8 values", Ffmpeg(flac, {"artist=Sigur Rós", "title=Svefn-g-englar"}),
         Shown("Sigur Rós", "Svefn-g-englar")},
        {"an ID3v2 tag in front of the mark",
         Changed(tagged, [](QByteArray bytes) { return Id3v2(3, 0, QByteArray(20, '\0')) + bytes; }),
         Shown("Band", "Song", "2003", "Album", "5")},
        {"a large block before the comments",
         [&](const QString& path) {
             // 200000 is 0x030D40, a length that needs all three bytes of the block header. The
             // comments behind it are found only if the whole block is skipped.
             return WriteBytes(path, "fLaC" + streamInfo + FlacBlock(1, false, QByteArray(200000, '\0')) +
                                         FlacBlock(4, true, CommentList({"TITLE=Song", "ARTIST=Band"})))
                        ? QString()
                        : "cannot write";
         },
         Shown("Band", "Song")},
        {"no comment block",
         [&](const QString& path) {
             // The single block is marked last, so the file ends properly without any comments.
             return WriteBytes(path, "fLaC" + FlacBlock(0, true, QByteArray(34, '\0'))) ? QString()
                                                                                        : "cannot write";
         },
         ""},
        {"a comment longer than its block",
         [&](const QString& path) {
             QByteArray list = CommentList({"TITLE=Song"});
             // Offset 14 is the first comment's length: 4 bytes of vendor length, 6 of "vendor"
             // and 4 of count come before it. The true value 10 becomes 1000, far past the end of
             // the block.
             list.replace(14, 4, LittleEndian32(1000));
             return WriteBytes(path, "fLaC" + streamInfo + FlacBlock(4, true, list)) ? QString()
                                                                                     : "cannot write";
         },
         ""},
        {"a block running past the end", Changed(tagged, [](QByteArray bytes) { return bytes.left(60); }),
         ""},
        {"an Ogg file", [](const QString& path) { return MakeOgg(path, {"TITLE=Song"}); }, ""},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's index in the vector gives each case its own file. The Ogg row gets a .flac
        // name too, so its contents must decide the result.
        const QString path = dir.filePath(QStringLiteral("%1.flac").arg(&c - cases.data()));
        // A file that could not be made ends the test here, with the tool's error shown as the
        // differing string.
        ASSERT_EQ(c.make(path).toStdString(), "");
        EXPECT_EQ(ReadFlacComments(path), c.text);
    }
    // A file that is not there gives the same empty text as one without tags.
    EXPECT_EQ(ReadFlacComments(dir.filePath("missing.flac")), "");
}

TEST(Mp4Tags, ItemsFillTheTitleTemplate) {
    QTemporaryDir dir;
    const QStringList aac{"-c:a", "aac", "-f", "ipod"}, alac{"-c:a", "alac", "-f", "ipod"};
    // The track is written as 5 of 12, but the shown text has just the 5.
    const QStringList fields{"title=Song", "artist=Band", "album=Album", "track=5/12", "date=2003"};
    // The literal is split after \xA9 because the A of ART is a hex digit and would be taken into
    // the escape. The n of nam is not one, so that name can stay whole.
    const QByteArray items = Mp4Text("\xA9nam", "Song") + Mp4Text("\xA9"
                                                                  "ART",
                                                                  "Band");
    // The content is copied into the closure, since the rows pass temporaries and the file is
    // written later.
    auto bytes = [](const QByteArray& content) {
        return [=](const QString& path) { return WriteBytes(path, content) ? QString() : "cannot write"; };
    };
    // In the trkn row, the 8 bytes of data header are followed by 00 00 00 07 00 0C 00 00, track 7
    // of 12. In the 64-bit row, a 32-bit size of 1 sends the reader to the 8 bytes after the type,
    // and the 16 counts size, type and those 8 bytes. In the damaged rows, 100000 overruns the
    // item list, so the good items after it are not shown either, and a size of 4 is less than the
    // 8-byte header.
    const std::vector<TagCase> cases = {
        {"AAC from ffmpeg", Ffmpeg(aac, fields), Shown("Band", "Song", "2003", "Album", "5")},
        {"ALAC from ffmpeg", Ffmpeg(alac, {"title=Östlich", "artist=Band"}), Shown("Band", "Östlich")},
        {"only the encoder's item", Ffmpeg(aac, {}), ""},
        {"hand-built", bytes(Mp4File(items)), Shown("Band", "Song")},
        {"a track number",
         bytes(Mp4File(
             items + Mp4Box("trkn", Mp4Box("data", QByteArray("\0\0\0\0\0\0\0\0\0\0\0\x07\0\x0C\0\0", 16))))),
         Shown("Band", "Song", Unfilled, Unfilled, "7")},
        {"a 64-bit box size",
         bytes(Mp4Box("ftyp", "M4A \0\0\0\0") + BigEndian32(1) + "moov" + QByteArray(4, '\0') +
               BigEndian32(quint32(
                   16 + Mp4Box("udta", Mp4Box("meta", QByteArray(4, '\0') + Mp4Box("ilst", items))).size())) +
               Mp4Box("udta", Mp4Box("meta", QByteArray(4, '\0') + Mp4Box("ilst", items)))),
         Shown("Band", "Song")},
        {"an item box larger than its list",
         bytes(Mp4File(BigEndian32(100000) + QByteArray("\xA9nam", 4) + items)), ""},
        {"a size smaller than its header", bytes(Mp4Box("ftyp", "M4A ") + BigEndian32(4) + "moov"), ""},
        {"cut inside the tags",
         Changed(Ffmpeg(aac, fields), [](QByteArray b) { return b.left(b.size() - 40); }), ""},
        {"not an MP4 file", [](const QString& path) { return MakeOgg(path, {"TITLE=Song"}); }, ""},
    };
    for (const TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("%1.m4a").arg(&c - cases.data()));
        ASSERT_EQ(c.make(path).toStdString(), "");
        EXPECT_EQ(ReadMp4Tags(path), c.text);
    }
}

// Embedded pictures, the front cover first, from each kind of tag; and the file they are kept in.
TEST(Covers, TheFrontCoverIsTakenFromEachKindOfTag) {
    QTemporaryDir dir;
    // The start bytes tell the picture kinds apart; the rest is filler. The lengths differ, 3004
    // against 2008 bytes, so a mix-up already shows in the size checks.
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(3000, 'j');
    const QByteArray png = QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray(2000, 'p');
    // The layout is picture type, MIME length and text, description length and text, four 32-bit
    // numbers left at zero, then the image length and the image. That puts 4 + 4 + 10 + 4 + 4 + 16
    // + 4 = 46 bytes before the image. The numbers are big-endian, unlike those of the comment
    // list.
    auto flacPicture = [](quint32 type, const QByteArray& image) {
        return BigEndian32(type) + BigEndian32(10) + "image/jpeg" + BigEndian32(4) + "desc" +
               QByteArray(16, '\0') + BigEndian32(quint32(image.size())) + image;
    };
    const QByteArray streamInfo = FlacBlock(0, false, QByteArray(34, '\0'));
    const QByteArray mpegFrames = Frames(QByteArray("\xFF\xFB\x90\x64", 4), 417, 8);
    // Type 3 is the front cover. In front.flac and v23.mp3 another picture comes first, so taking
    // the first one found would fail; other.flac and cover.m4a show that a picture not marked as
    // front is still used. In damaged.flac, 60 - 46 = 14 image bytes are left of the 3004
    // announced, and no cover may come out. The JPEG in v23.mp3 has a UTF-16 description, which
    // ends with two zero bytes.
    const struct {
        const char* name;
        QByteArray bytes;
        // Empty where no picture may be found.
        QByteArray cover;
    } cases[] = {
        {"front.flac",
         "fLaC" + streamInfo + FlacBlock(6, false, flacPicture(0, png)) +
             FlacBlock(6, false, flacPicture(3, jpeg)) + FlacBlock(4, true, CommentList({"TITLE=Song"})),
         jpeg},
        {"other.flac", "fLaC" + streamInfo + FlacBlock(6, true, flacPicture(5, png)), png},
        {"damaged.flac", "fLaC" + streamInfo + FlacBlock(6, true, flacPicture(3, jpeg).left(60)), {}},
        {"cover.m4a",
         Mp4File(Mp4Text("\xA9nam", "Song") +
                 Mp4Box("covr", Mp4Box("data", QByteArray("\0\0\0\x0D\0\0\0\0", 8) + jpeg))),
         jpeg},
        {"v23.mp3",
         Id3v2(3, 0,
               Frame23("TIT2", TextContent(0, "Song")) +
                   Frame23("APIC", QByteArray("\0image/png\0\x04"
                                              "back\0",
                                              17) +
                                       png) +
                   Frame23("APIC", QByteArray("\x01image/jpeg\0\x03\xFF\xFE"
                                              "d\0\0\0",
                                              19) +
                                       jpeg)) +
             mpegFrames,
         jpeg},
        {"v22.mp3", Id3v2(2, 0, Frame22("PIC", QByteArray("\0PNG\x03\0", 6) + png)) + mpegFrames, png},
        {"v24-none.mp3", Id3v2(4, 0, Frame24("TIT2", TextContent(3, "Song"))) + mpegFrames, {}},
    };
    // Ogg Vorbis and Opus carry the picture structure in base64 in a comment, here longer than the
    // longest comment otherwise read and than an Ogg page.
    const QByteArray bigJpeg = jpeg + QByteArray(80000, 'x');
    for (const char* name : {"cover.ogg", "cover.opus"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QLatin1String(name));
        // Both files use the ogg container, so the codec is chosen by the file name's ending.
        const QString codec = QString(name).endsWith(".ogg") ? "libvorbis" : "libopus";
        // The picture block is 46 + 83004 = 83050 bytes, which base64 turns into 110736
        // characters. That is more than the 65307 bytes an Ogg page can hold, yet below the 131072
        // bytes Linux allows for one argument, so bigJpeg cannot grow much further.
        ASSERT_EQ(MakeWithFfmpeg(path, {"-c:a", codec, "-metadata", "TITLE=Song", "-metadata",
                                        "METADATA_BLOCK_PICTURE=" + flacPicture(3, bigJpeg).toBase64(), "-f",
                                        "ogg"})
                      .toStdString(),
                  "");
        const FileInfoDisplay info = ReadSongInfo(StreamKind, path, {true, false});
        // The picture comment must leave the text alone: just the title is filled in.
        EXPECT_EQ(info.Text, Shown(Unfilled, "Song"));
        EXPECT_EQ(info.Cover.size(), bigJpeg.size());
        // Compared inside EXPECT_TRUE so that a mismatch does not print the whole picture; the
        // size check above gives the readable hint.
        EXPECT_TRUE(info.Cover == bigJpeg);
    }

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        // The rows are read with the same kind whatever their format, so the reader has to find
        // the right tag itself.
        const FileInfoDisplay info = ReadSongInfo(StreamKind, path, {true, false});
        EXPECT_EQ(info.Cover.size(), c.cover.size());
        EXPECT_TRUE(info.Cover == c.cover);
    }

    // Kept once, by content, in the cache folder's covers; pictures of other kinds are not.
    const QString cache = dir.filePath("cache");
    // Nothing in the test creates the cache folder, so this first call must make it along with
    // covers.
    const QString url = CoverFileUrl(jpeg, cache);
    ASSERT_TRUE(url.startsWith("file://")) << url.toStdString();
    const QString file = QUrl(url).toLocalFile();
    EXPECT_TRUE(file.startsWith(cache + "/covers/") && file.endsWith(".jpg")) << file.toStdString();
    EXPECT_EQ(ReadBytes(file), jpeg);
    // The same bytes must lead to the same file, and the PNG below to another one.
    EXPECT_EQ(CoverFileUrl(jpeg, cache), url);
    EXPECT_NE(CoverFileUrl(png, cache), url);
    EXPECT_EQ(CoverFileUrl("GIF89a....", cache), "");
    // Two files, the JPEG and the PNG: the repeated JPEG and the refused GIF added none.
    EXPECT_EQ(QDir(cache + "/covers").entryList(QDir::Files).size(), 2);
}

} // namespace
