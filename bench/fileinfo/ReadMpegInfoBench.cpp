// ReadMpegInfo over 1,000 tagged MP3 files, beside TagLib reading the same tags (and, in a second
// round, the audio properties too, as ReadMpegInfo reads the format). The files are made first
// (lame, then tags by TagLib: ID3v2.3, ID3v2.4, ID3v1, some with a cover picture) and stay in the
// page cache, so the figures compare parsing, not the disk.
//   fileinfo_bench [Google Benchmark options]
#include "AudioFixtures.h"
#include "TagWriter.h"
#include "fileinfo/ReadMpegInfo.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>

namespace {

constexpr int FileCount = 1000;
QStringList Files;

// Adds a cover picture of `bytes` bytes to the ID3v2 tag, as many real files carry one.
bool AddPicture(const QString& path, int bytes) {
    TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
    auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
    picture->setMimeType("image/jpeg");
    picture->setPicture(TagLib::ByteVector(bytes, '\x5A'));
    file.ID3v2Tag(true)->addFrame(picture);
    return file.save(TagLib::MPEG::File::AllTags, TagLib::File::StripNone,
                     file.ID3v2Tag()->header()->majorVersion() == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4);
}

bool MakeFiles(const QTemporaryDir& dir) {
    const QString cbr = dir.filePath("cbr.mp3"), vbr = dir.filePath("vbr.mp3");
    for (const QString& error :
         {MakeMp3(cbr, {"-b", "128"}, {.seconds = 4}), MakeMp3(vbr, {"-V", "2"}, {.seconds = 4})}) {
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
    }
    const QByteArray audio[2] = {ReadBytes(cbr), ReadBytes(vbr)};
    using E = FrameEncoding;
    for (int i = 0; i < FileCount; ++i) {
        const QString path = dir.filePath(QStringLiteral("song%1.mp3").arg(i));
        const QString n = QString::number(i);
        if (!WriteBytes(path, audio[i % 2])) return false;
        bool tagged = true;
        switch (i % 5) {
        case 0:
        case 1:
            tagged = WriteId3v2(path, 4,
                                {{"TPE1", {"Artist " + n}, E::Utf8},
                                 {"TIT2", {"Title " + n}, E::Utf8},
                                 {"TALB", {"Album"}, E::Utf8},
                                 {"TRCK", {n}},
                                 {"TDRC", {"2003"}}});
            break;
        case 2:
            tagged = WriteId3v2(path, 3,
                                {{"TPE1", {"Künstler " + n}, E::Utf16},
                                 {"TIT2", {"Titel " + n}, E::Utf16},
                                 {"TALB", {"Album"}},
                                 {"TRCK", {n}},
                                 {"TYER", {"1999"}}});
            break;
        case 3:
            tagged =
                WriteId3v2(path, 3, {{"TPE1", {"Artist " + n}}, {"TIT2", {"Title " + n}}}) &&
                WriteId3v1(path, {.title = "Title " + n, .artist = "Artist " + n, .year = 2001, .track = 3});
            break;
        case 4:
            tagged = WriteId3v1(
                path, {.title = "Title " + n, .artist = "Artist " + n, .album = "Album", .track = 9});
            break;
        }
        if (!tagged || (i % 4 == 0 && i % 5 != 4 && !AddPicture(path, 30000))) return false;
        Files << path;
    }
    return true;
}

void BM_ReadMpegInfo(benchmark::State& state) {
    for (auto _ : state) {
        for (const QString& path : Files)
            benchmark::DoNotOptimize(ReadMpegInfo(path, FileInfoSwitches{true, true}));
    }
    state.SetItemsProcessed(state.iterations() * Files.size());
}
BENCHMARK(BM_ReadMpegInfo)->Unit(benchmark::kMillisecond);

// TagLib's tag reading: the same five fields, no audio properties.
void BM_TagLibTags(benchmark::State& state) {
    for (auto _ : state) {
        for (const QString& path : Files) {
            TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
            TagLib::Tag* tag = file.tag();
            benchmark::DoNotOptimize(tag->artist());
            benchmark::DoNotOptimize(tag->title());
            benchmark::DoNotOptimize(tag->album());
            benchmark::DoNotOptimize(tag->year());
            benchmark::DoNotOptimize(tag->track());
        }
    }
    state.SetItemsProcessed(state.iterations() * Files.size());
}
BENCHMARK(BM_TagLibTags)->Unit(benchmark::kMillisecond);

// TagLib's tags and audio properties (bit rate, sample rate, channels), the closer match.
void BM_TagLibTagsAndProperties(benchmark::State& state) {
    for (auto _ : state) {
        for (const QString& path : Files) {
            TagLib::MPEG::File file(QFile::encodeName(path).constData(), true,
                                    TagLib::AudioProperties::Average);
            TagLib::Tag* tag = file.tag();
            benchmark::DoNotOptimize(tag->artist());
            benchmark::DoNotOptimize(tag->title());
            benchmark::DoNotOptimize(tag->album());
            benchmark::DoNotOptimize(tag->year());
            benchmark::DoNotOptimize(tag->track());
            benchmark::DoNotOptimize(file.audioProperties()->bitrate());
            benchmark::DoNotOptimize(file.audioProperties()->sampleRate());
        }
    }
    state.SetItemsProcessed(state.iterations() * Files.size());
}
BENCHMARK(BM_TagLibTagsAndProperties)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !MakeFiles(dir)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
