// The engine library loads the PulseAudio and ALSA outputs from libraries in its own folder the
// first time they are listed, detected or started. Here copies of the engine library, loaded from
// scratch folders, find some of those libraries, broken ones, or none, with a sound server
// running: an output whose library is missing or unfit lists no devices, fails to start when
// chosen, and is passed over by autodetection; the others work.
#include "EngineCopy.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

constexpr int Rate = 44001;

struct Case {
    const char* name;
    std::vector<std::string> present;                       // output libraries copied beside the engine
    std::vector<std::pair<std::string, std::string>> unfit; // output -> library in its place ("": garbage)
    bool pulse;                                             // the PulseAudio output can be used
    bool alsa;                                              // the ALSA output can be used
    int detected;                                           // what autodetection picks
};

// Sets the engine up on `output` and tells whether that output runs (the null output runs instead
// when it cannot).
bool starts(velloria::SoundLibrary& sound, int output) {
    sound.FSOUND_SetOutput(output);
    const bool listed = sound.FSOUND_GetNumDrivers() > 0;
    const bool started = sound.FSOUND_Init(Rate, 32, velloria::FSOUND_INIT_GLOBALFOCUS);
    const int running = sound.FSOUND_GetOutput();
    sound.FSOUND_Close();
    EXPECT_EQ(listed, started) << "output " << output
                               << ": devices listed, yet it did not start, or the reverse";
    EXPECT_EQ(running, started ? output : velloria::OutputNull) << "output " << output;
    return started;
}

TEST(OutputLoadingTest, EachOutputRunsExactlyWhenItsLibraryLoads) {
    const Case cases[] = {
        {"nothing beside the engine", {}, {}, false, false, velloria::OutputNull},
        {"PulseAudio only", {"pulse"}, {}, true, false, velloria::OutputPulseAudio},
        {"ALSA only", {"alsa"}, {}, false, true, velloria::OutputAlsa},
        {"both", {"pulse", "alsa"}, {}, true, true, velloria::OutputPulseAudio},
        {"garbage for PulseAudio", {"alsa"}, {{"pulse", ""}}, false, true, velloria::OutputAlsa},
        {"each under the other's name",
         {},
         {{"pulse", "alsa"}, {"alsa", "pulse"}},
         false,
         false,
         velloria::OutputNull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soundcheck::EngineCopy copy;
        for (const auto& output : c.present)
            copy.addLibrary("velloria_output_" + output);
        for (const auto& [output, other] : c.unfit)
            other.empty() ? copy.addGarbage("velloria_output_" + output)
                          : copy.addLibrary("velloria_output_" + other, "velloria_output_" + output);
        auto& sound = copy.engine();
        EXPECT_EQ(starts(sound, velloria::OutputPulseAudio), c.pulse);
        EXPECT_EQ(starts(sound, velloria::OutputAlsa), c.alsa);
        // Autodetection always starts something: the null output when no device output can run.
        sound.FSOUND_SetOutput(velloria::OutputAutodetect);
        EXPECT_TRUE(sound.FSOUND_Init(Rate, 32, velloria::FSOUND_INIT_GLOBALFOCUS));
        EXPECT_EQ(sound.FSOUND_GetOutput(), c.detected);
        sound.FSOUND_Close();
        // A library is tried once: the second time gives the same answers.
        EXPECT_EQ(starts(sound, velloria::OutputPulseAudio), c.pulse);
        EXPECT_EQ(starts(sound, velloria::OutputAlsa), c.alsa);
    }
}

} // namespace
