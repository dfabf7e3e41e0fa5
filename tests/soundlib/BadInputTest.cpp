// Broken and foreign files of every kind: opening them fails cleanly, or, where enough of the file
// is sound, it plays to its end. Nothing crashes or hangs (the sanitizers watch the rest).
#include "EngineTest.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace {

using Bytes = std::vector<char>;

// A file that cannot be opened gives an empty result, not an error.
Bytes readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// An existing file is replaced, and empty data leaves a file of zero bytes.
void writeFile(const std::string& path, const Bytes& data) {
    std::ofstream file(path, std::ios::binary);
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// The name is the file's extension; the broken copies end in it too, so they look like the kind
// they were cut from.
struct Good {
    std::string name;
    std::string path;
};

// One good file of each kind, from which the broken ones are cut.
std::vector<Good> goodFiles() {
    auto& shared = SharedFixtures::get();
    // The files are written on the first call and kept for the whole run, in the shared folder and
    // not in a test's own. Tests must only read them; broken copies go into the test's folder.
    static std::vector<Good> files;
    if (!files.empty()) return files;
    fixtures::Tone tone;
    tone.seconds = 2;
    const std::string base = shared.path("good");
    fixtures::writeWav(base + ".wav", tone);
    fixtures::writeMp3Cbr(base + ".mp3", tone);
    fixtures::writeMp2(base + ".mp2", tone);
    fixtures::writeOgg(base + ".ogg", tone);
    fixtures::writeWma(base + ".wma", tone);
    fixtures::Module module;
    module.orders = 2;
    module.speed = 1;
    fixtures::writeMod(base + ".mod", module);
    fixtures::writeS3m(base + ".s3m", module);
    fixtures::Midi midi;
    midi.seconds = 2;
    fixtures::writeMidi(base + ".mid", midi);
    // The list has to match the writers above: an extension without its file would give the tests
    // empty data to cut.
    for (const char* extension : {"wav", "mp3", "mp2", "ogg", "wma", "mod", "s3m", "mid"})
        files.push_back({extension, base + "." + extension});
    return files;
}

// Tests write a broken file and hand it to one of two checks: expectRefused when neither way of
// opening may succeed, playIfOpens when either result is fine as long as playback comes to an end.
// Both checks try the file as a stream and as a song, whatever its extension.
class BadInputTest : public EngineTest {
protected:
    // Both open calls refuse the file.
    void expectRefused(const std::string& path) {
        const int stream = sound.FSOUND_Stream_OpenFile(
            path.c_str(), velloria::FSOUND_2D | velloria::FSOUND_MPEGACCURATE, 0);
        EXPECT_EQ(stream, 0) << "stream " << path;
        // A handle that should not exist is still closed, so one failure does not disturb the
        // files checked after it.
        if (stream) sound.FSOUND_Stream_Close(stream);
        const int song = sound.FMUSIC_LoadSong(path.c_str());
        EXPECT_EQ(song, 0) << "song " << path;
        if (song) sound.FMUSIC_FreeSong(song);
    }
    // Whatever opens plays until it ends, and its position then stays.
    void playIfOpens(const std::string& path) {
        if (const int stream = sound.FSOUND_Stream_OpenFile(
                path.c_str(), velloria::FSOUND_2D | velloria::FSOUND_MPEGACCURATE, 0)) {
            sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, stream, 0, false);
            // The jump to half a second also makes the decoder seek in damaged data. The good
            // files last 2 seconds, so the 3000 that follow reach past the end.
            sound.FSOUND_Stream_SetTime(stream, 500);
            advance(3000);
            const int end = sound.FSOUND_Stream_GetTime(stream);
            advance(200);
            // A stream that had not ended would have moved on during the extra 200.
            EXPECT_EQ(sound.FSOUND_Stream_GetTime(stream), end) << path;
            sound.FSOUND_Stream_Close(stream);
        }
        // This is no alternative to the stream: the same file is tried again as a song, where it
        // only has to play and be freed.
        if (const int song = sound.FMUSIC_LoadSong(path.c_str())) {
            sound.FMUSIC_PlaySong(song);
            advance(3000);
            sound.FMUSIC_FreeSong(song);
        }
    }
};

TEST_F(BadInputTest, ForeignAndEmptyFilesAreRefused) {
    writeFile(dir.path("empty.mp3"), {});
    const std::string text = "This is not a sound file.\nJust a few lines of text.\n";
    writeFile(dir.path("text.mp3"), Bytes(text.begin(), text.end()));
    writeFile(dir.path("text.mod"), Bytes(text.begin(), text.end()));
    std::filesystem::create_directory(dir.path("folder.mp3"));
    fixtures::run({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", "color=c=red:s=32x32",
                   "-frames:v", "1", "-f", "image2", dir.path("picture.mp3")});
    // A valid container with a video track and no sound: recognising the format is not enough to
    // open it.
    fixtures::run({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                   "color=c=blue:s=32x32:d=1", "-c:v", "mpeg4", "-f", "asf", dir.path("silent-video.wma")});
    fixtures::writeDataCdImage(dir.path("data.cue"), 1);
    // missing.ogg is never created, and data.bin is the image that goes with data.cue.
    for (const char* name : {"empty.mp3", "text.mp3", "text.mod", "folder.mp3", "picture.mp3",
                             "silent-video.wma", "data.cue", "data.bin", "missing.ogg"})
        expectRefused(dir.path(name));
    expectRefused("");
    // Null is passed directly because expectRefused takes a std::string, which cannot be made from
    // a null pointer.
    EXPECT_EQ(sound.FSOUND_Stream_OpenFile(nullptr, velloria::FSOUND_2D, 0), 0);
    EXPECT_EQ(sound.FMUSIC_LoadSong(nullptr), 0);
}

TEST_F(BadInputTest, FilesCutAfterTheirHeaderAreRefused) {
    for (const auto& good : goodFiles()) {
        const Bytes data = readFile(good.path);
        for (std::size_t size : {4u, 40u, 44u}) {
            const auto path = dir.path("cut-" + std::to_string(size) + "." + good.name);
            // Every good file must have at least 44 bytes, or the copy would read past the end of
            // the data.
            writeFile(path, Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size)));
            expectRefused(path);
        }
    }
}

TEST_F(BadInputTest, TruncatedAndCorruptFilesPlayWhatIsLeftOrAreRefused) {
    // The fixed seed gives the same noise in each run, so a failure can be repeated. The files
    // share one generator: a new kind in the list changes the noise of those after it.
    std::mt19937 random(20240601);
    for (const auto& good : goodFiles()) {
        const Bytes data = readFile(good.path);
        const auto half = dir.path("half." + good.name);
        writeFile(half, Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(data.size() / 2)));
        playIfOpens(half);
        // The header survives, the body is noise.
        Bytes noisy(data.begin(),
                    data.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(data.size(), 200)));
        // The noise fills the file up to its old length, so sizes stated in the header still fit.
        while (noisy.size() < data.size())
            noisy.push_back(static_cast<char>(random()));
        const auto corrupt = dir.path("noise." + good.name);
        writeFile(corrupt, noisy);
        playIfOpens(corrupt);
        // Bytes flipped all over an otherwise good file.
        Bytes flipped = data;
        // Starting at 0 and stepping by 97 also hits the header, at bytes 0, 97 and 194, so some
        // of these files may not open at all.
        for (std::size_t i = 0; i < flipped.size(); i += 97)
            flipped[i] = static_cast<char>(random());
        const auto damaged = dir.path("flipped." + good.name);
        writeFile(damaged, flipped);
        playIfOpens(damaged);
    }
}

} // namespace
