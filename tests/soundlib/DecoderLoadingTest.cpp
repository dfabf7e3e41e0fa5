// The engine library loads each decoder library from its own folder the first time a song of that
// family is opened. Here copies of the engine library are loaded from scratch folders that hold
// some of the decoder libraries, broken ones, or none: a family whose library is missing or unfit
// fails to open, cleanly, and the others work.
#include "EngineCopy.h"

#include <cstdlib>
#include <fixtures/Fixtures.h>
#include <gtest/gtest.h>

namespace {

constexpr int Rate = 44001;

// One song of each family, made once; the CD image stands in for drive D.
struct Songs {
    soundcheck::TempDir dir;
    std::string wav = dir.path("song.wav");
    std::string mod = dir.path("song.mod");
    std::string midi = dir.path("song.mid");
    std::string cue = dir.path("disc.cue");

    Songs() {
        fixtures::Tone tone;
        tone.seconds = 1;
        fixtures::writeWav(wav, tone);
        fixtures::writeMod(mod, fixtures::Module{});
        fixtures::Midi song;
        song.seconds = 2;
        fixtures::writeMidi(midi, song);
        fixtures::CdImage image;
        image.trackSeconds = {1.0, 1.0};
        fixtures::writeCdImage(cue, image);
        setenv("VELLORIA_CD_DEVICES", cue.c_str(), 1);
    }
};

const Songs& songs() {
    static const Songs made;
    return made;
}

// A copy of the engine beside the libraries a case puts there, set up on the manual clock with the
// null output.
class DecoderCopy {
public:
    void addLibrary(const std::string& family) { copy_.addLibrary("velloria_sound_" + family); }
    // Another family's library, under this family's name: it lacks the entry point looked for.
    void addWrongLibrary(const std::string& family, const std::string& other) {
        copy_.addLibrary("velloria_sound_" + other, "velloria_sound_" + family);
    }
    void addGarbage(const std::string& family) { copy_.addGarbage("velloria_sound_" + family); }

    velloria::SoundLibrary& engine() {
        auto& sound = copy_.engine();
        if (!ready_) {
            ready_ = true;
            sound.UseManualClock();
            sound.FSOUND_SetOutput(velloria::OutputNull);
            sound.FSOUND_Init(Rate, 32, velloria::FSOUND_INIT_GLOBALFOCUS);
        }
        return sound;
    }

private:
    soundcheck::EngineCopy copy_;
    bool ready_ = false;
};

// The families the engine opens songs of ("stream module midi cd"); songs that open are played a
// little, to show that their decoder works.
std::string openedFamilies(velloria::SoundLibrary& sound) {
    std::string opened;
    const int stream = sound.FSOUND_Stream_OpenFile(songs().wav.c_str(), velloria::FSOUND_2D, 0);
    if (stream) {
        sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, stream, 0, false);
        sound.AdvanceClock(300);
        if (sound.FSOUND_Stream_GetLengthMs(stream) == 1000 && sound.FSOUND_Stream_GetTime(stream) > 0)
            opened += " stream";
    }
    const int module = sound.FMUSIC_LoadSong(songs().mod.c_str());
    if (module && sound.FMUSIC_GetNumOrders(module) == fixtures::Module{}.orders) opened += " module";
    const int midi = sound.FMUSIC_LoadSong(songs().midi.c_str());
    if (midi && sound.FMUSIC_GetNumOrders(midi) == 1) opened += " midi";
    if (sound.FSOUND_CD_Play('D', 2)) {
        sound.AdvanceClock(300);
        if (sound.FSOUND_CD_GetTrackTime('D') > 0) opened += " cd";
    }
    return opened.empty() ? opened : opened.substr(1);
}

struct Case {
    const char* name;
    std::vector<std::string> present;                       // decoder libraries copied beside the engine
    std::vector<std::pair<std::string, std::string>> unfit; // family -> library in its place ("": garbage)
    const char* opened;
};

TEST(DecoderLoadingTest, EachFamilyOpensExactlyWhenItsLibraryLoads) {
    songs(); // the CD image is drive D from here on
    const Case cases[] = {
        {"nothing beside the engine", {}, {}, ""},
        {"streams only", {"stream"}, {}, "stream"},
        {"modules and MIDI", {"tracker", "midi"}, {}, "module midi"},
        {"CD audio only", {"cd"}, {}, "cd"},
        {"all four", {"stream", "tracker", "midi", "cd"}, {}, "stream module midi cd"},
        {"garbage for streams and CD", {"tracker", "midi"}, {{"stream", ""}, {"cd", ""}}, "module midi"},
        {"other families' libraries",
         {"stream", "cd"},
         {{"tracker", "midi"}, {"midi", "stream"}},
         "stream cd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecoderCopy copy;
        for (const auto& family : c.present)
            copy.addLibrary(family);
        for (const auto& [family, other] : c.unfit)
            other.empty() ? copy.addGarbage(family) : copy.addWrongLibrary(family, other);
        auto& sound = copy.engine();
        // The drive list and the table of contents need no decoder library.
        EXPECT_STREQ(sound.CD_GetDriveLetters(), "D");
        EXPECT_EQ(sound.FSOUND_CD_GetNumTracks('D'), 2);
        EXPECT_EQ(openedFamilies(sound), c.opened);
        // A library is tried once: the second time gives the same answers.
        EXPECT_EQ(openedFamilies(sound), c.opened);
    }
}

} // namespace
