// The engine on the real clock with no sound server and no sound card: the device outputs fail at
// once and cleanly, autodetection falls back to the null output, and songs go on in real time.
#include "SoundCheck.h"

#include <atomic>
#include <chrono>
#include <fixtures/Fixtures.h>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

class RealTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::Tone tone;
        tone.seconds = 10;
        fixtures::writeWav(dir.path("tone.wav"), tone);
    }
    void TearDown() override {
        sound.SetEndReport(nullptr, nullptr); // a test's report does not outlive it
        sound.FSOUND_Close();
    }

    // Starts a 10-second tone; the caller has initialised the engine.
    int playTone() {
        const int stream = sound.FSOUND_Stream_OpenFile(dir.path("tone.wav").c_str(), velloria::FSOUND_2D, 0);
        EXPECT_NE(stream, 0);
        EXPECT_GE(sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, stream, 0, false), 0);
        return stream;
    }

    // The position moves on while the test sleeps (loosely: no exact wall-clock figures).
    void expectAdvancing(int stream) {
        std::this_thread::sleep_for(300ms);
        const int first = sound.FSOUND_Stream_GetTime(stream);
        std::this_thread::sleep_for(300ms);
        const int second = sound.FSOUND_Stream_GetTime(stream);
        EXPECT_GT(first, 0);
        EXPECT_GT(second, first);
        EXPECT_LT(second, 5000);
    }

    // Waits until `done` holds, for at most ten seconds; false when it never did.
    static bool waitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    soundcheck::TempDir dir;
    velloria::SoundLibrary& sound = soundcheck::engine();
};

TEST_F(RealTimeTest, NullOutputRunsInRealTime) {
    sound.FSOUND_SetOutput(velloria::OutputNull);
    ASSERT_TRUE(sound.FSOUND_Init(44001, 256, 2));
    EXPECT_EQ(sound.FSOUND_GetOutput(), velloria::OutputNull);
    EXPECT_EQ(sound.FSOUND_GetNumDrivers(), 1);
    expectAdvancing(playTone());
}

TEST_F(RealTimeTest, AutodetectFallsBackToNullWithoutServerOrCard) {
    sound.FSOUND_SetOutput(velloria::OutputAutodetect);
    EXPECT_EQ(sound.FSOUND_GetNumDrivers(), 1);
    ASSERT_TRUE(sound.FSOUND_Init(44001, 256, 2));
    EXPECT_EQ(sound.FSOUND_GetOutput(), velloria::OutputNull);
    expectAdvancing(playTone());
}

TEST_F(RealTimeTest, DeviceOutputsFailCleanlyAndSongsGoOn) {
    for (int output : {velloria::OutputPulseAudio, velloria::OutputAlsa}) {
        sound.FSOUND_SetOutput(output);
        // How quickly it fails is measured by bench_soundlib (DeviceOutputFailsWithoutServer).
        EXPECT_FALSE(sound.FSOUND_Init(44001, 256, 2)) << output;
        EXPECT_EQ(sound.FSOUND_GetOutput(), velloria::OutputNull);
        expectAdvancing(playTone());
        sound.FSOUND_Close();
    }
    sound.FSOUND_SetOutput(velloria::OutputPulseAudio);
    EXPECT_EQ(sound.FSOUND_GetNumDrivers(), 0);
    EXPECT_EQ(sound.FSOUND_GetDriverName(0), nullptr);
}

TEST_F(RealTimeTest, WavWriterWritesTheMixInRealTime) {
    const auto path = dir.path("written.wav");
    sound.FSOUND_SetOutput(velloria::OutputWavWriter);
    sound.SetWavWriterPath(path.c_str());
    ASSERT_TRUE(sound.FSOUND_Init(44001, 256, 2));
    EXPECT_EQ(sound.FSOUND_GetOutput(), velloria::OutputWavWriter);
    playTone();
    std::this_thread::sleep_for(1500ms);
    // The header is kept up to date while the file grows: readable before the close.
    const auto early = soundcheck::readWav(path);
    EXPECT_GT(early.seconds(), 0.3);
    sound.FSOUND_Close();
    const auto written = soundcheck::readWav(path);
    // The player's 44001 Hz is mixed at the songs' own 44100: nothing of a CD-rate song is converted.
    EXPECT_EQ(written.rate, 44100);
    EXPECT_GT(written.seconds(), 1.0);
    const double start = soundcheck::firstSound(written);
    ASSERT_GE(start, 0);
    EXPECT_NEAR(soundcheck::toneLevel(written, start, start + 0.5, 1000), 0.5, 0.02);
}

TEST_F(RealTimeTest, WavWriterFollowsAnEndedSongWithoutAGap) {
    // The output mixes in batches; the first song ends within one (not on its edge), and the
    // second is started as soon as the end is reported, as the player does.
    fixtures::Tone first;
    first.seconds = 1.23;
    first.frequency = 440;
    fixtures::writeWav(dir.path("first.wav"), first);
    fixtures::Tone second = first;
    second.seconds = 3;
    fixtures::writeWav(dir.path("second.wav"), second);
    const auto path = dir.path("written.wav");
    sound.FSOUND_SetOutput(velloria::OutputWavWriter);
    sound.SetWavWriterPath(path.c_str());
    ASSERT_TRUE(sound.FSOUND_Init(44001, 256, 2));
    std::atomic<int> ends{0};
    sound.SetEndReport([](void* count, int, int) { ++*static_cast<std::atomic<int>*>(count); }, &ends);
    const int firstStream =
        sound.FSOUND_Stream_OpenFile(dir.path("first.wav").c_str(), velloria::FSOUND_2D, 0);
    // Opened ahead, so that what the gap measures is the output, not how long a file takes to open
    // on a loaded machine.
    const int secondStream =
        sound.FSOUND_Stream_OpenFile(dir.path("second.wav").c_str(), velloria::FSOUND_2D, 0);
    ASSERT_GE(sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, firstStream, 0, false), 0);
    ASSERT_TRUE(waitFor([&] { return ends > 0; }));
    ASSERT_GE(sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, secondStream, 0, false), 0);
    ASSERT_TRUE(waitFor([&] { return sound.FSOUND_Stream_GetTime(secondStream) > 1000; }));
    sound.FSOUND_Close();
    const auto written = soundcheck::readWav(path);
    const double start = soundcheck::firstSound(written);
    ASSERT_GE(start, 0);
    // Both songs, one after the other: the end was mixed and reported when it was due, not at the
    // output's next wake with the rest of its batch mixed as silence.
    EXPECT_GT(soundcheck::lastSound(written), start + 2.2);
    EXPECT_LE(soundcheck::longestSilence(written, start + 1, start + 2), 0.05);
}

TEST_F(RealTimeTest, WavWriterWithoutAWritableFileLeavesNoSound) {
    sound.FSOUND_SetOutput(velloria::OutputWavWriter);
    sound.SetWavWriterPath(dir.path("no/such/folder/out.wav").c_str());
    EXPECT_FALSE(sound.FSOUND_Init(44001, 256, 2));
    EXPECT_EQ(sound.FSOUND_GetOutput(), velloria::OutputNull);
    expectAdvancing(playTone());
}

} // namespace
