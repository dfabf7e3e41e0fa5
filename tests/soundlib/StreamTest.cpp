// Streams through the real decoders: every accepted format plays at the right level and pitch, with
// its length, seeks, pause and end.
#include "EngineTest.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <set>

namespace {

using velloria::FSOUND_2D;
using velloria::FSOUND_MPEGACCURATE;

// One row of the table below and the parameter of the StreamFormatTest tests. The name serves as
// the file's ending, and so as its extension, and as the source of the test's name.
struct Format {
    const char* name;
    std::function<void(const std::string&, const fixtures::Tone&)> write;
    // Allowed error of the reported length against the 3000 ms of the tone, and of the final
    // position against that length.
    int lengthToleranceMs;
    // The file says how much encoder delay to skip, so the song starts exactly on its first sample.
    bool gapless;
};

// Without gapless information MP3 (no LAME header), MP2 and WMA start with their encoder's delay,
// and their length counts it.
const Format formats[] = {
    {"wav", fixtures::writeWav, 1, true},
    {"mp3", [](const std::string& p, const fixtures::Tone& t) { fixtures::writeMp3Cbr(p, t); }, 1, true},
    {"vbr.mp3", [](const std::string& p, const fixtures::Tone& t) { fixtures::writeMp3Vbr(p, t, true); }, 1,
     true},
    {"noxing.mp3", [](const std::string& p, const fixtures::Tone& t) { fixtures::writeMp3Vbr(p, t, false); },
     40, false},
    {"mp2", fixtures::writeMp2, 40, false},
    {"ogg", fixtures::writeOgg, 1, true},
    {"wma", fixtures::writeWma, 100, false},
    {"flac", fixtures::writeFlac, 1, true},
    {"opus", fixtures::writeOpus, 1, true},
    {"aac.m4a", fixtures::writeAacM4a, 1, true},
    {"alac.m4a", fixtures::writeAlacM4a, 1, true},
    {"wv", fixtures::writeWavPack, 1, true},
};

// A 3-second 50 Hz tone: low enough that its phase tells the position to well under a millisecond.
std::string toneFile(const Format& format) {
    const std::string path = SharedFixtures::get().path(std::string("tone50.") + format.name);
    // Remembers which files this run of the program has written, so each format is encoded once
    // and the tests that follow reuse the file. They must therefore leave it unchanged.
    static std::set<std::string> made;
    if (made.insert(path).second) {
        fixtures::Tone tone;
        tone.seconds = 3;
        tone.frequency = 50;
        tone.amplitude = 0.5;
        format.write(path, tone);
    }
    return path;
}

// Writes the file anew on each call. Frequency and length are part of the name, so two different
// tones in one test do not overwrite each other: 4 seconds at 1000 Hz become tone1000-4000.wav.
std::string kiloHertzWav(double seconds, double frequency = 1000) {
    const std::string path = SharedFixtures::get().path("tone" + std::to_string(int(frequency)) + "-" +
                                                        std::to_string(int(seconds * 1000)) + ".wav");
    fixtures::Tone tone;
    tone.seconds = seconds;
    tone.frequency = frequency;
    fixtures::writeWav(path, tone);
    return path;
}

// Seconds by which the 50 Hz tone heard from `at` in the mix is ahead of song position `songSecond`.
double toneOffset(const soundcheck::Sound& mix, double at, double songSecond) {
    // 0.2 s holds ten whole periods of 50 Hz, so the phase is not blurred by a partial one.
    const double measured = soundcheck::tonePhase(mix, at, at + 0.2, 50);
    // The phase a sine that starts at zero with the song has reached at songSecond.
    const double expected = 2 * std::numbers::pi * 50 * songSecond;
    // Wraps the difference into half a turn either way, so the result lies within 10 ms of zero. A
    // shift of 1 ms is 0.314 radians and comes back as 0.001, but a shift of a whole 20 ms period
    // reads as none.
    double difference = std::remainder(measured - expected, 2 * std::numbers::pi);
    return difference / (2 * std::numbers::pi * 50);
}

// Joins the engine fixture with a Format parameter, so that each test below runs once per row of
// the table.
class StreamFormatTest : public EngineTest, public ::testing::WithParamInterface<Format> {};

TEST_P(StreamFormatTest, PlaysWithItsLengthLevelAndPitch) {
    const int stream = playStream(toneFile(GetParam()));
    ASSERT_NE(stream, 0);
    EXPECT_NEAR(sound.FSOUND_Stream_GetLengthMs(stream), 3000, GetParam().lengthToleranceMs);
    // The position has to stay at zero until advance() moves the mix on.
    EXPECT_EQ(sound.FSOUND_Stream_GetTime(stream), 0);
    advance(1000);
    EXPECT_NEAR(sound.FSOUND_Stream_GetTime(stream), 1000, 1);
    const auto heard = mix();
    EXPECT_NEAR(soundcheck::toneLevel(heard, 0.3, 0.9, 50), 0.5, 0.03);
    // The RMS of a sine is its amplitude divided by the square root of 2, here about 0.354. Noise
    // or a second tone would raise this value while leaving the 50 Hz level above unchanged, so
    // the two checks together show that the tone is alone.
    EXPECT_NEAR(soundcheck::rms(heard, 0.3, 0.9), 0.5 / std::sqrt(2.0), 0.02);
    // The stream starts at the start of the song (encoder delays are taken off).
    if (GetParam().gapless) {
        // The stream began with the mix, so 0.3 s in the mix must also be 0.3 s in the song.
        EXPECT_NEAR(toneOffset(heard, 0.3, 0.3), 0, 0.001);
    }
}

TEST_P(StreamFormatTest, SeeksLandWithinAMillisecond) {
    const int stream = playStream(toneFile(GetParam()));
    advance(300);
    // Played from the start, the song has this offset (none, or the encoder's delay); a seek must
    // land on the same sample as playing up to the target would.
    const double offset = toneOffset(mix(), 0.1, 0.1);
    // Goes forward, back and forward again, each time from 300 ms past the previous target. None
    // of the targets is a multiple of the 20 ms period, so a seek that fell back to the start of
    // the song would show up as a phase error. The last one still ends before the song does, at
    // 2811 ms.
    for (int target : {1234, 407, 2511}) {
        ASSERT_TRUE(sound.FSOUND_Stream_SetTime(stream, target));
        EXPECT_EQ(sound.FSOUND_Stream_GetTime(stream), target);
        // The mix time at which the sound from the new position begins.
        const double at = now;
        advance(300);
        EXPECT_NEAR(sound.FSOUND_Stream_GetTime(stream), target + 300, 1);
        // Both times skip the first 50 ms after the seek, and the 0.2 s window then ends at 250
        // ms, inside the 300 ms just mixed.
        EXPECT_NEAR(toneOffset(mix(), at + 0.05, target / 1000.0 + 0.05), offset, 0.001)
            << "seek to " << target;
    }
}

TEST_P(StreamFormatTest, PositionStopsAtTheEnd) {
    const int stream = playStream(toneFile(GetParam()));
    const int length = sound.FSOUND_Stream_GetLengthMs(stream);
    // Leaves about 500 ms of the song, so the 1000 ms that follow run well past its end.
    sound.FSOUND_Stream_SetTime(stream, 2500);
    advance(1000);
    const int end = sound.FSOUND_Stream_GetTime(stream);
    EXPECT_NEAR(end, length, GetParam().lengthToleranceMs);
    advance(1000);
    EXPECT_EQ(sound.FSOUND_Stream_GetTime(stream), end);
    // The window covers only the last 0.9 s, all of it from the second advance, when the song was
    // already over.
    EXPECT_LT(soundcheck::rms(mix(), now - 0.9, now), 0.001);
}

INSTANTIATE_TEST_SUITE_P(Formats, StreamFormatTest, ::testing::ValuesIn(formats), [](const auto& instance) {
    std::string name = instance.param.name;
    // GoogleTest accepts only letters, digits and underscores in these names, so "vbr.mp3" becomes
    // "vbr_mp3".
    for (auto& c : name)
        if (c == '.') c = '_';
    return name;
});

// Two MPEG audio files joined into one, the second half with another channel count (a stereo song
// going on in mono, and the other way round): both halves play, each with its own tone.
TEST_F(EngineTest, ChannelCountChangingMidSongIsFollowed) {
    // Chosen by their place in the table: a row inserted before them would change what this test
    // joins.
    const Format mpeg[] = {formats[1], formats[4]}; // CBR MP3 and MP2
    for (const Format& format : mpeg) {
        for (const int firstChannels : {2, 1}) {
            SCOPED_TRACE(std::string(format.name) + " from " + std::to_string(firstChannels) + " channels");
            fixtures::Tone tone;
            tone.frequency = 440;
            tone.channels = firstChannels;
            const std::string first = dir.path("first." + std::string(format.name));
            format.write(first, tone);
            tone.frequency = 660;
            // Turns 2 into 1 and 1 into 2.
            tone.channels = 3 - firstChannels;
            const std::string second = dir.path("second." + std::string(format.name));
            format.write(second, tone);
            const std::string joined = dir.path("joined." + std::string(format.name));
            {
                // The block ends the life of the output stream, which writes out its buffer before
                // the joined file is opened for playing.
                std::ofstream out(joined, std::ios::binary);
                out << std::ifstream(first, std::ios::binary).rdbuf()
                    << std::ifstream(second, std::ios::binary).rdbuf();
            }
            // The mix keeps growing over the four rounds, so each round measures from its own
            // start.
            const double start = now;
            const int stream = playStream(joined);
            ASSERT_NE(stream, 0);
            advance(2500);
            const auto heard = mix();
            // The windows stay clear of the join at about one second, where encoder delay and
            // padding blur the change. The bound is loose because the question is only whether
            // each half is heard.
            EXPECT_GT(soundcheck::toneLevel(heard, start + 0.2, start + 0.8, 440), 0.3);
            EXPECT_GT(soundcheck::toneLevel(heard, start + 1.3, start + 1.9, 660), 0.3);
            // Keeps this round's song out of the next one's windows.
            sound.FSOUND_Stream_Close(stream);
        }
    }
}

// Opens one file twice, with and without the accurate flag, and compares the lengths known after
// opening; neither stream is played.
TEST_F(EngineTest, VbrMp3WithoutXingGetsItsExactLengthOnlyInAccurateMode) {
    const auto path = toneFile(formats[3]);
    const int accurate = sound.FSOUND_Stream_OpenFile(path.c_str(), FSOUND_2D | FSOUND_MPEGACCURATE, 0);
    const int estimated = sound.FSOUND_Stream_OpenFile(path.c_str(), FSOUND_2D, 0);
    ASSERT_NE(accurate, 0);
    ASSERT_NE(estimated, 0);
    EXPECT_NEAR(sound.FSOUND_Stream_GetLengthMs(accurate), 3000, 40);
    // Without the scan the length comes from the bit rate: close, but not exact.
    EXPECT_GT(sound.FSOUND_Stream_GetLengthMs(estimated), 0);
}

TEST_F(EngineTest, VolumeScalesTheLevel) {
    const auto path = kiloHertzWav(4);
    // The last argument starts the song silent, which the first check below relies on.
    const int stream = playStream(path, FSOUND_2D, 0);
    advance(500);
    sound.FSOUND_SetVolume(lastChannel, 128);
    advance(500);
    sound.FSOUND_SetVolume(lastChannel, 255);
    advance(500);
    sound.FSOUND_Stream_Close(stream);
    const auto heard = mix();
    // The RMS of the tone at full volume, about 0.354. Volume acts linearly out of 255, so 128
    // should give about 0.177.
    const double full = 0.5 / std::sqrt(2.0);
    // Each window starts 50 ms after a change of volume, so the change itself is not measured.
    EXPECT_LT(soundcheck::rms(heard, 0.05, 0.5), 0.0005);
    EXPECT_NEAR(soundcheck::rms(heard, 0.55, 1.0), full * 128 / 255, 0.005);
    EXPECT_NEAR(soundcheck::rms(heard, 1.05, 1.5), full, 0.005);
}

TEST_F(EngineTest, PauseHoldsThePositionAndTheSound) {
    const int stream = playStream(kiloHertzWav(4));
    advance(500);
    sound.FSOUND_SetPaused(lastChannel, true);
    const int held = sound.FSOUND_Stream_GetTime(stream);
    EXPECT_EQ(held, 500);
    // The mix runs on for 700 ms while the song stands still, so from here mix time and song
    // position differ.
    advance(700);
    EXPECT_EQ(sound.FSOUND_Stream_GetTime(stream), held);
    sound.FSOUND_SetPaused(lastChannel, false);
    advance(300);
    // 500 ms before the pause and 300 ms after it; the paused time does not count.
    EXPECT_EQ(sound.FSOUND_Stream_GetTime(stream), 800);
    const auto heard = mix();
    // In the mix the pause lies between 0.5 and 1.2 s. Both windows start 20 ms late to leave out
    // the switch.
    EXPECT_LT(soundcheck::rms(heard, 0.52, 1.2), 0.0005);
    EXPECT_GT(soundcheck::rms(heard, 1.22, 1.5), 0.3);
}

TEST_F(EngineTest, StopRewindsAndPlayingAgainStartsFromTheTop) {
    const int stream = playStream(kiloHertzWav(2));
    advance(600);
    ASSERT_TRUE(sound.FSOUND_Stream_Stop(stream));
    EXPECT_EQ(sound.FSOUND_Stream_GetTime(stream), 0);
    EXPECT_FALSE(sound.FSOUND_SetVolume(lastChannel, 100)); // the channel is free again
    advance(200);
    EXPECT_LT(soundcheck::rms(mix(), 0.62, 0.8), 0.0005);
    // The stream survives the stop: the same handle plays again on a newly assigned channel,
    // without being opened again.
    const int channel = sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, stream, 0, false);
    EXPECT_GE(channel, 0);
    advance(300);
    EXPECT_EQ(sound.FSOUND_Stream_GetTime(stream), 300);
    // Stopping the channel does not close the stream, so the first close still succeeds. The
    // second is refused, and the closed handle reports position 0.
    EXPECT_TRUE(sound.FSOUND_StopSound(channel));
    EXPECT_TRUE(sound.FSOUND_Stream_Close(stream));
    EXPECT_FALSE(sound.FSOUND_Stream_Close(stream));
    EXPECT_EQ(sound.FSOUND_Stream_GetTime(stream), 0);
}

// The mix has three parts: the low tone alone up to 0.5 s, both until 1.0 s, then the high one
// alone. The windows hold whole periods of both frequencies, so neither tone leaks into the
// other's level. During the overlap each keeps its 0.5, which shows that streams are added without
// being turned down.
TEST_F(EngineTest, TwoStreamsMixDuringAnOverlap) {
    const int low = playStream(kiloHertzWav(2, 500));
    advance(500);
    const int high = playStream(kiloHertzWav(2, 1500));
    advance(500);
    sound.FSOUND_Stream_Close(low);
    advance(300);
    const auto heard = mix();
    EXPECT_NEAR(soundcheck::toneLevel(heard, 0.1, 0.5, 500), 0.5, 0.02);
    EXPECT_LT(soundcheck::toneLevel(heard, 0.1, 0.5, 1500), 0.01);
    EXPECT_NEAR(soundcheck::toneLevel(heard, 0.55, 1.0, 500), 0.5, 0.02);
    EXPECT_NEAR(soundcheck::toneLevel(heard, 0.55, 1.0, 1500), 0.5, 0.02);
    EXPECT_LT(soundcheck::toneLevel(heard, 1.05, 1.3, 500), 0.01);
    // The second stream started 500 ms into the mix and has played 500 + 300 ms.
    EXPECT_EQ(sound.FSOUND_Stream_GetTime(high), 800);
}

TEST_F(EngineTest, SpectrumPeaksInTheBandOfA1kHzTone) {
    playStream(kiloHertzWav(2));
    advance(300);
    const float* idle = sound.FSOUND_DSP_GetSpectrum();
    // Band 23 is where the 1 kHz tone will appear once the unit is on.
    EXPECT_EQ(idle[23], 0.0f); // the FFT unit is off until switched on
    ASSERT_TRUE(sound.FSOUND_DSP_SetActive(sound.FSOUND_DSP_GetFFTUnit(), true));
    // Mixes about 4400 more samples with the unit on, several times the 1024 that the band width
    // is based on.
    advance(100);
    const float* bands = sound.FSOUND_DSP_GetSpectrum();
    int peak = 0;
    for (int band = 0; band < velloria::SpectrumBands; ++band) {
        EXPECT_GE(bands[band], 0.0f);
        EXPECT_LE(bands[band], 1.0f);
        if (bands[band] > bands[peak]) peak = band;
    }
    // 1000 Hz in bands of 44001 / 1024 Hz.
    EXPECT_EQ(peak, static_cast<int>(std::lround(1000.0 / (Rate / 1024.0))));
    // The tone lies between two band centres, hence the wide tolerance around its amplitude of
    // 0.5.
    EXPECT_NEAR(bands[peak], 0.5, 0.1);
    EXPECT_LT(bands[100], 0.01f);
    sound.FSOUND_DSP_SetActive(sound.FSOUND_DSP_GetFFTUnit(), false);
    // Switching the unit off must clear the spectrum at once, without any further mixing.
    EXPECT_EQ(sound.FSOUND_DSP_GetSpectrum()[peak], 0.0f);
}

TEST_F(EngineTest, MpegFilesAtOtherRatesAndInMonoPlayAtTheirPitch) {
    const struct {
        const char* name;
        int rate, channels;
    } files[] = {{"48k.mp3", 48000, 2}, {"22k-mono.mp3", 22050, 1}, {"32k.mp2", 32000, 2}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        fixtures::Tone tone;
        tone.seconds = 2;
        tone.frequency = 440;
        tone.rate = f.rate;
        tone.channels = f.channels;
        const std::string path = SharedFixtures::get().path(f.name);
        if (std::string(f.name).ends_with(".mp2"))
            fixtures::writeMp2(path, tone);
        else
            fixtures::writeMp3Cbr(path, tone);
        const double start = now;
        const int stream = playStream(path);
        ASSERT_NE(stream, 0);
        EXPECT_NEAR(sound.FSOUND_Stream_GetLengthMs(stream), 2000, 30);
        advance(1000);
        const auto heard = mix();
        EXPECT_NEAR(soundcheck::toneLevel(heard, start + 0.3, start + 0.9, 440), 0.5, 0.03);
        // The pitch the tone would have if the file's samples were played as if they were at 44100
        // Hz: 404.25 Hz for the 48000 Hz file, 880 Hz for the 22050 Hz one. Almost nothing may be
        // heard there.
        EXPECT_LT(soundcheck::toneLevel(heard, start + 0.3, start + 0.9, 440 * 44100.0 / f.rate), 0.05);
        sound.FSOUND_Stream_Close(stream);
    }
}

TEST_F(EngineTest, AFileNamedLikeAnotherTypePlaysByWhatItHolds) {
    fixtures::Tone tone;
    tone.seconds = 1;
    tone.frequency = 440;
    // Holds WAV data under an MP3 name, so going by the extension would pick the wrong decoder.
    const std::string wav = SharedFixtures::get().path("wave-named.mp3");
    fixtures::writeWav(wav, tone);
    const int stream = playStream(wav);
    ASSERT_NE(stream, 0);
    advance(500);
    EXPECT_NEAR(soundcheck::toneLevel(mix(), 0.1, 0.4, 440), 0.5, 0.02);
}

TEST_F(EngineTest, AnyMixRateWorks) {
    // The engine is already running at the usual rate and has to be closed before it can start at
    // another.
    sound.FSOUND_Close();
    ASSERT_TRUE(sound.FSOUND_Init(22050, 32, 0));
    const int stream = playStream(kiloHertzWav(2));
    advance(1000);
    // Positions are in milliseconds of the song, so the lower mix rate must not change them.
    EXPECT_EQ(sound.FSOUND_Stream_GetTime(stream), 1000);
    const auto heard = mix();
    EXPECT_EQ(heard.rate, 22050);
    // 1000 Hz is far below half of 22050, so the tone must come through at its full level.
    EXPECT_NEAR(soundcheck::toneLevel(heard, 0.2, 0.9, 1000), 0.5, 0.02);
}

} // namespace
