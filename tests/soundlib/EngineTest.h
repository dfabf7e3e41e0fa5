// A test of the real engine on the manual clock: the WAV writer receives the mix, and time moves
// only when the test advances it, so every run renders the same samples.
#pragma once

#include "SoundCheck.h"

#include <fixtures/Fixtures.h>
#include <gtest/gtest.h>

class EngineTest : public ::testing::Test {
protected:
    static constexpr int Rate = 44001; // the player's mix rate

    void SetUp() override {
        sound.UseManualClock();
        sound.FSOUND_SetOutput(velloria::OutputWavWriter);
        sound.SetWavWriterPath(mixPath.c_str());
        ASSERT_TRUE(sound.FSOUND_Init(Rate, 256, velloria::FSOUND_INIT_GLOBALFOCUS));
    }
    void TearDown() override { sound.FSOUND_Close(); }

    // Moves the clock on; `now` counts the seconds of mix written so far.
    void advance(int milliseconds) {
        sound.AdvanceClock(milliseconds);
        now += milliseconds / 1000.0;
    }
    soundcheck::Sound mix() const { return soundcheck::readWav(mixPath); }

    // Opens and starts a stream at full volume; fails the test when it does not open.
    int playStream(const std::string& path,
                   unsigned mode = velloria::FSOUND_2D | velloria::FSOUND_MPEGACCURATE, int volume = 255) {
        const int stream = sound.FSOUND_Stream_OpenFile(path.c_str(), mode, 0);
        EXPECT_NE(stream, 0) << path;
        const int channel = sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, stream, 0, true);
        EXPECT_GE(channel, 0);
        sound.FSOUND_SetVolume(channel, volume);
        sound.FSOUND_SetPaused(channel, false);
        lastChannel = channel;
        return stream;
    }

    soundcheck::TempDir dir;
    std::string mixPath = dir.path("mix.wav");
    velloria::SoundLibrary& sound = soundcheck::engine();
    double now = 0;
    int lastChannel = -1;
};

// Fixture files shared by the tests of one executable, made once.
class SharedFixtures {
public:
    static SharedFixtures& get();
    std::string path(const std::string& name) const { return dir_.path(name); }

private:
    soundcheck::TempDir dir_;
};
