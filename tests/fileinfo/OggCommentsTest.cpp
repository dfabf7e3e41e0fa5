// ReadOggComments: eText for Ogg files whose comments oggenc, TagLib and ffmpeg wrote.
#include "AudioFixtures.h"
#include "QtPrinting.h"
#include "ShownTag.h"
#include "TagWriter.h"
#include "fileinfo/ReadOggComments.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct OggCase {
    const char* name;
    std::function<QString(const QString& path)> make; // returns an error description
    QString text;
};

// The comments are KEY=value strings handed to MakeOgg. They are captured by copy because the
// closure runs after this call has returned.
auto Oggenc(QStringList comments) {
    return [=](const QString& path) { return MakeOgg(path, comments); };
}

// oggenc's file with its comments replaced by TagLib (which writes them sorted by key).
auto TagLibComments(std::vector<std::pair<QString, QString>> fields) {
    // The Ogg file has to exist before TagLib can replace its comments, so an error from MakeOgg
    // is returned at once and WriteVorbisComments is not tried.
    return [=](const QString& path) {
        const QString error = MakeOgg(path, {});
        return !error.isEmpty()                    ? error
               : WriteVorbisComments(path, fields) ? QString()
                                                   : QStringLiteral("TagLib failed");
    };
}

TEST(OggComments, CommentsFillTheTitleTemplate) {
    QTemporaryDir dir;
    // A comment header this long spans several Ogg pages; TITLE sorts behind it.
    const QString longComment = QString(100000, u'c');
    const std::vector<OggCase> cases = {
        {"keys match in any letter case", Oggenc({"TITLE=Song", "artist=Band"}), Shown("Band", "Song")},
        {"all five fields",
         Oggenc({"ARTIST=Band", "TITLE=Song", "ALBUM=Album", "TRACKNUMBER=5", "DATE=2003"}),
         Shown("Band", "Song", "2003", "Album", "5")},
        {"the first of two comments with one key wins",
         Oggenc({"ARTIST=First", "TITLE=Song", "ARTIST=Second"}), Shown("First", "Song")},
        {"an empty value gives an empty field", Oggenc({"ARTIST=Band", "TITLE=Song", "ALBUM="}),
         Shown("Band", "Song", Unfilled, "")},
        {"comments without wanted keys show the empty template", Oggenc({"COMMENT=nothing to see"}),
         Shown(Unfilled, Unfilled)},
        {"UTF-8 values are decoded",
         TagLibComments({{"ARTIST", "Sigur Rós"}, {"TITLE", "Svefn-g-englar"}, {"ALBUM", "Ágætis byrjun"}}),
         Shown("Sigur Rós", "Svefn-g-englar", Unfilled, "Ágætis byrjun")},
        {"a comment header across page boundaries",
         TagLibComments({{"ARTIST", "Band"}, {"COMMENT", longComment}, {"TITLE", "Song"}}),
         Shown("Band", "Song")},
        {"no comments at all", TagLibComments({}), ""},
        {"Ogg Opus from ffmpeg",
         [](const QString& path) {
             return MakeWithFfmpeg(path, {"-c:a", "libopus", "-metadata", "title=Song", "-metadata",
                                          "artist=Band", "-f", "ogg"});
         },
         Shown("Band", "Song")},
        {"an MP3 file",
         [](const QString& path) {
             return MakeMp3(path, {"-b", "128"});
         },
         ""},
        {"a file shorter than 150 bytes",
         [](const QString& path) {
             // 149 bytes is one less than the limit in the case's name, so this tests the boundary
             // itself. The cut happens only if the file was made.
             const QString error = MakeOgg(path, {"TITLE=Song"});
             return error.isEmpty() && !WriteBytes(path, ReadBytes(path).left(149)) ? "cannot write" : error;
         },
         ""},
        {"a file cut inside its comment header",
         [&](const QString& path) {
             // Builds the maker and calls it at once. After the cut, 50000 bytes are left, which
             // end inside the long comment. ARTIST sorts before it and is still there, yet the
             // expected text is empty: an incomplete header gives no partial result.
             const QString error =
                 TagLibComments({{"ARTIST", "Band"}, {"COMMENT", longComment}, {"TITLE", "Song"}})(path);
             return error.isEmpty() && !WriteBytes(path, ReadBytes(path).left(50000)) ? "cannot write"
                                                                                      : error;
         },
         ""},
    };
    for (const OggCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("%1.ogg").arg(&c - cases.data()));
        // Ends the test if a file could not be made, so that a missing encoder is not mistaken for
        // a reader that found no comments.
        ASSERT_EQ(c.make(path).toStdString(), "");
        EXPECT_EQ(ReadOggComments(path), c.text);
    }
    EXPECT_EQ(ReadOggComments(dir.filePath("missing.ogg")), "");
}

} // namespace
