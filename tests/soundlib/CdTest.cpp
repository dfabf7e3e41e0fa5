// Audio CD tracks from CUE/BIN images standing in for drives D: (audio) and E: (data only).
#include "EngineTest.h"

#include <cstdlib>

namespace {

class CdTest : public EngineTest {
protected:
    // GoogleTest runs this before it builds the suite's first fixture object, so the variable is
    // set before EngineTest binds its engine reference.
    static void SetUpTestSuite() {
        // The drives are looked up once per process: the images must be there before.
        auto& shared = SharedFixtures::get();
        fixtures::CdImage image;
        // Three different lengths, so a length or an end time in a test tells which track it came
        // from.
        image.trackSeconds = {3.0, 2.0, 1.0};
        fixtures::writeCdImage(shared.path("audio.cue"), image);
        fixtures::writeDataCdImage(shared.path("data.cue"));
        // The list is separated by colons and its order gives the letters: the audio image comes
        // first and is D, the data image second and is E.
        const std::string devices = shared.path("audio.cue") + ":" + shared.path("data.cue");
        setenv("VELLORIA_CD_DEVICES", devices.c_str(), 1);
    }
};

TEST_F(CdTest, DrivesAndTableOfContents) {
    EXPECT_STREQ(sound.CD_GetDriveLetters(), "DE");
    EXPECT_EQ(sound.FSOUND_CD_GetNumTracks('D'), 3);
    EXPECT_EQ(sound.FSOUND_CD_GetNumTracks('E'), 0); // no audio on it
    EXPECT_EQ(sound.FSOUND_CD_GetNumTracks('F'), 0);
    EXPECT_EQ(sound.FSOUND_CD_GetTrackLength('D', 1), 3000);
    // A lower-case drive letter finds the same drive.
    EXPECT_EQ(sound.FSOUND_CD_GetTrackLength('d', 2), 2000);
    EXPECT_EQ(sound.FSOUND_CD_GetTrackLength('D', 4), 0);
    EXPECT_FALSE(sound.FSOUND_CD_Play('E', 1));
    EXPECT_FALSE(sound.FSOUND_CD_Play('D', 4));
}

TEST_F(CdTest, TrackPlaysThroughTheMixerAndStopsAtItsEnd) {
    sound.FSOUND_CD_SetVolume('D', 255);
    ASSERT_TRUE(sound.FSOUND_CD_Play('D', 2));
    sound.FSOUND_CD_SetPlayMode('D', velloria::FSOUND_CD_PLAYONCE);
    advance(1000);
    EXPECT_EQ(sound.FSOUND_CD_GetTrackTime('D'), 1000);
    EXPECT_EQ(sound.FSOUND_CD_GetTrack('D'), 2);
    EXPECT_NEAR(soundcheck::toneLevel(mix(), 0.2, 0.9, fixtures::cdTrackFrequency(2)), 0.5, 0.02);
    // 1000 + 1300 = 2300 ms, past the end of the 2000 ms track: in play-once mode the time stays
    // at the track's length and the track number does not move on.
    advance(1300);
    EXPECT_EQ(sound.FSOUND_CD_GetTrackTime('D'), 2000);
    advance(500);
    EXPECT_EQ(sound.FSOUND_CD_GetTrackTime('D'), 2000);
    EXPECT_EQ(sound.FSOUND_CD_GetTrack('D'), 2);
    EXPECT_LT(soundcheck::rms(mix(), 2.05, 2.8), 0.0005);
}

TEST_F(CdTest, ContinuousModeGoesOnWithTheNextTrack) {
    ASSERT_TRUE(sound.FSOUND_CD_Play('D', 2));
    sound.FSOUND_CD_SetPlayMode('D', 0);
    // Track 2 lasts 2000 ms, so 2500 ms ends 500 ms into track 3, and the tone from 2.0 s on is
    // track 3's.
    advance(2500);
    EXPECT_EQ(sound.FSOUND_CD_GetTrack('D'), 3);
    EXPECT_EQ(sound.FSOUND_CD_GetTrackTime('D'), 500);
    EXPECT_NEAR(soundcheck::toneLevel(mix(), 2.1, 2.4, fixtures::cdTrackFrequency(3)), 0.5, 0.02);
}

TEST_F(CdTest, SeekPauseVolumeAndStop) {
    // Muted from the start, so that sound appears in the mix only after the seek.
    sound.FSOUND_CD_SetVolume('D', 0);
    ASSERT_TRUE(sound.FSOUND_CD_Play('D', 1));
    sound.FSOUND_CD_SetPlayMode('D', velloria::FSOUND_CD_PLAYONCE);
    advance(300);
    ASSERT_TRUE(sound.FSOUND_CD_SetTrackTime('D', 2000));
    EXPECT_EQ(sound.FSOUND_CD_GetTrackTime('D'), 2000);
    sound.FSOUND_CD_SetVolume('D', 255);
    advance(400);
    EXPECT_EQ(sound.FSOUND_CD_GetTrackTime('D'), 2400);
    sound.FSOUND_CD_SetPaused('D', true);
    advance(400);
    EXPECT_EQ(sound.FSOUND_CD_GetTrackTime('D'), 2400);
    sound.FSOUND_CD_SetPaused('D', false);
    advance(200);
    EXPECT_EQ(sound.FSOUND_CD_GetTrackTime('D'), 2600);
    ASSERT_TRUE(sound.FSOUND_CD_Stop('D'));
    EXPECT_EQ(sound.FSOUND_CD_GetTrackTime('D'), 0);
    advance(200);
    // The mix runs on through mute, pause and stop: muted to 0.3 s, heard to 0.7, paused to 1.1,
    // heard to 1.3, then stopped. The windows below keep clear of these edges.
    const auto heard = mix();
    EXPECT_LT(soundcheck::rms(heard, 0.02, 0.3), 0.0005);
    EXPECT_NEAR(soundcheck::toneLevel(heard, 0.35, 0.7, fixtures::cdTrackFrequency(1)), 0.5, 0.02);
    EXPECT_LT(soundcheck::rms(heard, 0.72, 1.1), 0.0005);
    EXPECT_LT(soundcheck::rms(heard, 1.32, 1.5), 0.0005);
}

} // namespace
