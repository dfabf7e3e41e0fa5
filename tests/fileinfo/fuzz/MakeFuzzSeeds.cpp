// Writes the fuzzers' seed files: small real MP3, MP2, Ogg, FLAC and MP4 files made by the encoders and
// tagged by TagLib, hand-built tags, and module headers.
//   fileinfo_fuzz_seeds <folder>     makes <folder>/mpeg, ogg, module, flac, mp4 and summary
#include "AudioFixtures.h"
#include "HandBuiltBytes.h"
#include "TagWriter.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// The fixture makers return an error text that is empty on success. Turning it into a bool here
// lets the seed makers chain their steps with && and ||, while the reason for a failure still
// reaches stderr.
bool Check(const QString& error) {
    if (!error.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(error));
    return error.isEmpty();
}

// Encodes five untagged clips first, then tags copies of one of them, partly through TagLib and
// partly with bytes put together by hand. The first step that fails ends the function with false.
bool MakeMpegSeeds(const QDir& dir) {
    const ToneSpec shortTone{.seconds = 0.1};
    const QString plain = dir.filePath("cbr128.mp3");
    // The sample rate selects the MPEG version: 22050 Hz gives MPEG-2 and 8000 Hz gives MPEG-2.5,
    // whose frame headers differ from those of MPEG-1.
    if (!Check(MakeMp3(plain, {"-b", "128"}, shortTone)) ||
        !Check(MakeMp3(dir.filePath("vbr.mp3"), {"-V", "2"}, {.seconds = 0.2})) ||
        !Check(MakeMp3(dir.filePath("mpeg2.mp3"), {"-b", "32"}, {.seconds = 0.2, .rate = 22050})) ||
        !Check(MakeMp3(dir.filePath("mpeg25.mp3"), {"-b", "8"},
                       {.seconds = 0.3, .rate = 8000, .channels = 1})) ||
        !Check(MakeWithFfmpeg(dir.filePath("layer2.mp3"), {"-c:a", "mp2", "-b:a", "64k", "-f", "mp2"},
                              shortTone)))
        return false;
    // The tagged files below reuse these bytes as their audio, so they differ from one another in
    // their tags alone.
    const QByteArray audio = ReadBytes(plain);
    using E = FrameEncoding;
    // UTF-8 and big-endian UTF-16 without a byte-order mark exist only from ID3v2.4 on, so those
    // rows carry version 4. The row with "A" and "B" makes one frame with two values.
    const struct {
        const char* name;
        int version;
        std::vector<TextFrame> frames;
    } tagged[] = {
        {"v23-latin1.mp3", 3, {{"TPE1", {"Band"}}, {"TIT2", {"Song"}}, {"TRCK", {"5"}}, {"TYER", {"2003"}}}},
        {"v23-utf16.mp3", 3, {{"TPE1", {"Дельфин"}, E::Utf16}, {"TALB", {"Album"}, E::Utf16}}},
        {"v24-utf8.mp3",
         4,
         {{"TPE1", {"Sigur Rós"}, E::Utf8}, {"TDRC", {"1999"}}, {"TIT2", {"A", "B"}, E::Utf8}}},
        {"v24-utf16be.mp3", 4, {{"TIT2", {"東京"}, E::Utf16BigEndian}}},
    };
    for (const auto& t : tagged) {
        const QString path = dir.filePath(t.name);
        // The audio has to be on disk before WriteId3v2 runs, since that opens an existing file
        // and fails on one it cannot read.
        if (!WriteBytes(path, audio) || !WriteId3v2(path, t.version, t.frames)) return false;
    }
    const QString withV1 = dir.filePath("v1.mp3");
    if (!WriteBytes(withV1, audio) || !WriteId3v1(withV1, {.title = "Title", .artist = "Artist", .track = 3}))
        return false;
    // The length is given because the zero bytes would otherwise end the text early. The frame
    // states a size of 3, yet 4 content bytes follow: the zero between FF and E0 is the one
    // unsynchronisation inserts, and without it 00 FF E0 remain.
    const QByteArray unsynchronised("TPE1\0\0\0\x03\0\0\0\xFF\0\xE0", 14);
    // The byte-order mark and the letter A are separate literals because a hex escape swallows
    // every hex digit after it: written together, FE and A would be read as one number too large
    // for a char.
    return WriteBytes(dir.filePath("v22.mp3"),
                      Id3v2(2, 0,
                            Frame22("TP1", TextContent(0, "Band")) + Frame22("TT2", TextContent(1, "\xFF\xFE"
                                                                                                   "A\0"))) +
                          audio) &&
           WriteBytes(dir.filePath("v23-unsync-ext.mp3"),
                      Id3v2(3, 0xC0, QByteArray("\0\0\0\x06\0\0\0\0\0\0", 10) + unsynchronised) + audio) &&
           WriteBytes(dir.filePath("v24-flags.mp3"),
                      Id3v2(4, 0x10, Frame24("TIT2", QByteArray("\0\0\0\x03\0\xFF\0\xE0", 8), 0x43)) + audio);
}

bool MakeOggSeeds(const QDir& dir) {
    const ToneSpec shortTone{.seconds = 0.1, .channels = 1};
    const QString none = dir.filePath("none.ogg");
    // The keys mix upper and lower case, and ALBUM has an empty value, so the seeds include both.
    return Check(MakeOgg(dir.filePath("comments.ogg"),
                         {"TITLE=Song", "artist=Band", "DATE=2003", "TRACKNUMBER=5", "ALBUM="}, shortTone)) &&
           Check(MakeOgg(none, {}, shortTone)) && WriteVorbisComments(none, {}) &&
           Check(MakeWithFfmpeg(dir.filePath("opus.ogg"),
                                {"-c:a", "libopus", "-b:a", "16k", "-metadata", "title=Song", "-f", "ogg"},
                                shortTone));
}

// These seeds are headers without any song data. Padding puts each name in a field of fixed width,
// so what follows lands at a fixed offset: in the S3M seed, 28 name bytes, 2 more and 14 zeros
// place "SCRM" at offset 44.
bool MakeModuleSeeds(const QDir& dir) {
    return WriteBytes(dir.filePath("song.xm"),
                      "Extended Module: " + QByteArray("Funky groove").leftJustified(20, '\0')) &&
           WriteBytes(dir.filePath("song.it"), "IMPM" + QByteArray("Impulse tune").leftJustified(26, ' ')) &&
           WriteBytes(dir.filePath("song.s3m"), QByteArray("Scream").leftJustified(28, '\0') + "\x1A\x10" +
                                                    QByteArray(14, '\0') + "SCRM") &&
           WriteBytes(dir.filePath("song.mod"), QByteArray("space debris").leftJustified(20, '\0'));
}

bool MakeFlacSeeds(const QDir& dir) {
    const ToneSpec shortTone{.seconds = 0.1, .channels = 1};
    // The second file gets no -metadata options, which leaves a seed without title, artist or
    // track beside the tagged one.
    return Check(MakeWithFfmpeg(dir.filePath("comments.flac"),
                                {"-c:a", "flac", "-metadata", "title=Song", "-metadata", "artist=Band",
                                 "-metadata", "track=5", "-f", "flac"},
                                shortTone)) &&
           Check(MakeWithFfmpeg(dir.filePath("none.flac"), {"-c:a", "flac", "-f", "flac"}, shortTone));
}

bool MakeMp4Seeds(const QDir& dir) {
    const ToneSpec shortTone{.seconds = 0.1, .channels = 1};
    // faststart moves the moov box in front of the audio data. The ALAC file is made without it
    // and keeps moov behind the data, so the seeds cover both orders.
    return Check(MakeWithFfmpeg(dir.filePath("aac.m4a"),
                                {"-c:a", "aac", "-b:a", "32k", "-metadata", "title=Song", "-metadata",
                                 "artist=Band", "-metadata", "track=5/12", "-metadata", "date=2003", "-f",
                                 "ipod", "-movflags", "+faststart"},
                                shortTone)) &&
           Check(MakeWithFfmpeg(dir.filePath("alac.m4a"),
                                {"-c:a", "alac", "-metadata", "album=Album", "-f", "ipod"}, shortTone));
}

// One file of every streamed format, tagged: the length readers and the APEv2 tag (WavPack).
bool MakeSummarySeeds(const QDir& dir) {
    const ToneSpec shortTone{.seconds = 0.1, .channels = 1};
    const QStringList tags{"-metadata", "title=Song", "-metadata", "artist=Band", "-metadata", "track=5"};
    // Only the first row spells out std::pair: it fixes the element type as a pair of const char*,
    // and the bare braces after it convert to that. No -f is passed here, so the file extension
    // matters for the container.
    for (const auto& [name, codec] : {std::pair{"a.wav", "pcm_s16le"},
                                      {"a.mp3", "libmp3lame"},
                                      {"a.ogg", "libvorbis"},
                                      {"a.opus", "libopus"},
                                      {"a.flac", "flac"},
                                      {"a.m4a", "aac"},
                                      {"a.wv", "wavpack"},
                                      {"a.wma", "wmav2"}})
        if (!Check(MakeWithFfmpeg(dir.filePath(QLatin1String(name)),
                                  QStringList{"-c:a", QLatin1String(codec)} + tags, shortTone)))
            return false;
    return true;
}

} // namespace

// Exits with 2 on wrong usage, 1 when a folder or a seed cannot be made and 0 when everything was
// written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    QDir root(QString::fromLocal8Bit(argv[1]));
    for (const char* sub : {"mpeg", "ogg", "module", "flac", "mp4", "summary"}) {
        // Clearing the folder keeps seeds of an earlier run from mixing with the new ones.
        // Anything else stored in these six subfolders is deleted too.
        QDir(root.filePath(sub)).removeRecursively();
        if (!root.mkpath(sub)) return 1;
    }
    // The chain stops at the first maker that fails, which leaves the folders of the later ones
    // empty.
    const bool made =
        MakeMpegSeeds(QDir(root.filePath("mpeg"))) && MakeOggSeeds(QDir(root.filePath("ogg"))) &&
        MakeModuleSeeds(QDir(root.filePath("module"))) && MakeFlacSeeds(QDir(root.filePath("flac"))) &&
        MakeMp4Seeds(QDir(root.filePath("mp4"))) && MakeSummarySeeds(QDir(root.filePath("summary")));
    return made ? 0 : 1;
}
