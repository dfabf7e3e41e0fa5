// The player on the real engine: the WAV writer receives the mix and the engine's clock follows the
// fake clock, so crossfades, song changes and fades can be checked in the sound itself.
#include "SoundCheck.h"
#include "support/PlaybackFixture.h"

#include <cmath>
#include <fixtures/Fixtures.h>
#include <numbers>

namespace {

constexpr double LowTone = 440;  // the first song
constexpr double HighTone = 660; // the second song
constexpr double Amplitude = 0.5;

class PlaybackAudioTest : public PlaybackFixture {
protected:
    void SetUp() override {
        engine.UseManualClock();
        clock.OnAdvance = [this](int ms) {
            engine.AdvanceClock(ms);
            mixedMs += ms;
        };
        p().sound.UseLibrary(&engine);
        p().switches.BasePath = dir.filePath(QStringLiteral("velloria."));
        p().settings.OutputMode = 4; // the WAV writer
        p().settings.Volume = 255;
        p().settings.RepeatMode = 1;
        p().settings.SkipLimits = {0, 0, 0, 0};
        p().sound.InitSound(false);
        ASSERT_EQ(engine.FSOUND_GetOutput(), velloria::OutputWavWriter);
    }
    void TearDown() override { engine.FSOUND_Close(); }

    // A tone song in the playlist.
    void AddTone(const QString& name, double seconds, double frequency) {
        const QString path = dir.filePath(name);
        fixtures::Tone tone;
        tone.seconds = seconds;
        tone.frequency = frequency;
        tone.amplitude = Amplitude;
        fixtures::writeWav(path.toStdString(), tone);
        AddEntry(StreamSong, path, QStringLiteral("    ") + name);
    }
    soundcheck::Sound Mix() const {
        return soundcheck::readWav(dir.filePath(QStringLiteral("velloria.wav")).toStdString());
    }
    double Now() const { return mixedMs / 1000.0; }
    // The largest step between two neighbouring samples (a click is a sudden jump).
    static double LargestStep(const soundcheck::Sound& s, double from, double to) {
        double largest = 0;
        const auto first = static_cast<size_t>(std::max(1.0, from * s.rate));
        const auto last = std::min(s.samples.size(), static_cast<size_t>(to * s.rate));
        for (size_t i = first; i < last; ++i)
            largest = std::max(largest, static_cast<double>(std::abs(s.samples[i] - s.samples[i - 1])));
        return largest;
    }
    // First and last 20-ms window in which `frequency` sounds louder than `threshold`.
    static std::pair<double, double> Heard(const soundcheck::Sound& s, double frequency,
                                           double threshold = 0.1) {
        double first = -1, last = -1;
        for (double at = 0; at + 0.02 <= s.seconds(); at += 0.02) {
            if (soundcheck::toneLevel(s, at, at + 0.02, frequency) <= threshold) continue;
            if (first < 0) first = at;
            last = at + 0.02;
        }
        return {first, last};
    }

    velloria::SoundLibrary& engine = soundcheck::engine();
    long long mixedMs = 0;
};

TEST_F(PlaybackAudioTest, TwoSongsCrossfadeWithoutAGapOrAClick) {
    p().settings.EndSongMode = 1;
    p().settings.Fading = true;
    p().settings.SkipStreams() = 1; // the first song is cut after 6 s and crossfades into the next
    AddTone(QStringLiteral("low.wav"), 20, LowTone);
    AddTone(QStringLiteral("high.wav"), 20, HighTone);
    double crossfadeStart = -1;
    clock.OnDoEvents = [&] {
        if (crossfadeStart < 0 && p().guards.Crossfading) crossfadeStart = Now();
    };
    StartClock();
    PlayEntry(0);
    const double songStart = Now();
    RunSeconds(20);
    ASSERT_GT(crossfadeStart, songStart + 6);
    EXPECT_LT(crossfadeStart, songStart + 7.1);
    EXPECT_EQ(p().playlist.CurrentEntry, 1);

    const soundcheck::Sound mix = Mix();
    auto level = [&](double from, double to, double frequency) {
        return soundcheck::toneLevel(mix, crossfadeStart + from, crossfadeStart + to, frequency);
    };
    // 2 s of the first song alone, at full level.
    EXPECT_NEAR(level(0.1, 1.9, LowTone), Amplitude, 0.02);
    EXPECT_LT(level(0.1, 1.9, HighTone), 0.01);
    // Phase 1 (2.0 .. 4.1 s): the new song rises to 98/255 while the first plays on.
    EXPECT_NEAR(level(2.2, 4.0, LowTone), Amplitude, 0.02);
    EXPECT_NEAR(level(3.97, 4.09, HighTone), Amplitude * 98 / 255, 0.02);
    // Phase 2 (4.1 .. 7.2 s): both move together; phase 3 (7.2 .. 9.3 s): the first falls alone.
    EXPECT_NEAR(level(7.07, 7.17, HighTone), Amplitude * 245 / 255, 0.02);
    EXPECT_NEAR(level(7.07, 7.17, LowTone), Amplitude * 108 / 255, 0.02);
    EXPECT_NEAR(level(9.5, 11, HighTone), Amplitude, 0.02);
    EXPECT_LT(level(9.5, 11, LowTone), 0.005);
    // The first song only falls and the second only rises, step by step.
    double low = level(2.0, 2.14, LowTone), high = level(2.0, 2.14, HighTone);
    for (double at = 2.14; at + 0.14 <= 9.4; at += 0.14) {
        const double l = level(at, at + 0.14, LowTone), h = level(at, at + 0.14, HighTone);
        EXPECT_LE(l, low + 0.01) << at;
        EXPECT_GE(h, high - 0.01) << at;
        low = l;
        high = h;
    }
    // No gap and no click from the first song's start to well after the crossfade.
    for (double at = songStart + 0.05; at + 0.02 <= crossfadeStart + 11; at += 0.02)
        ASSERT_GT(soundcheck::rms(mix, at, at + 0.02), 0.15) << at;
    EXPECT_LT(LargestStep(mix, songStart + 0.05, crossfadeStart + 11), 0.1);
}

// A song that ends by itself is followed at once, with fading on (the default) as with it off, in
// normal order and in repeat-single: it has nothing left to fade. The silence between the two is
// measured in the mix the WAV writer wrote.
struct EndCase {
    const char* name;
    bool fading;
    int repeatMode;
};

class SongEndTest : public PlaybackAudioTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SongEndTest, AStreamEndsAndTheNextFollowsWithoutAGap) {
    const EndCase& c = GetParam();
    p().settings.EndSongMode = 0;
    p().settings.Fading = c.fading;
    p().settings.RepeatMode = c.repeatMode;
    AddTone(QStringLiteral("low.wav"), 3, LowTone);
    AddTone(QStringLiteral("high.wav"), 3, HighTone);
    // Time moves in 10-ms steps and the engine's news runs between them, as in the event loop;
    // letting events run takes no time, as it takes next to none in the application.
    clock.AdvanceStep = 1;
    clock.Step = 0;
    StartClock();
    PlayEntry(0);
    RunSeconds(5); // the first song, then most of the next
    const soundcheck::Sound mix = Mix();
    const auto [lowFrom, lowTo] = Heard(mix, LowTone);
    ASSERT_GE(lowFrom, 0);
    const double next = c.repeatMode == 0 ? lowTo : Heard(mix, HighTone).first;
    ASSERT_GE(next, lowFrom + 2.9);
    // The engine reports the end as it mixes it: the next song follows without waiting for the
    // one-second clock. The silence between them is the longest run of silent samples there.
    const double gap = soundcheck::longestSilence(mix, lowFrom + 1, lowFrom + 4.5);
    EXPECT_LE(gap, 0.05);
    RecordProperty("gap_ms", static_cast<int>(gap * 1000));
    EXPECT_EQ(p().play.SongPath, dir.filePath(QLatin1String(c.repeatMode == 0 ? "low.wav" : "high.wav")));
    EXPECT_TRUE(p().play.Playing);
}

INSTANTIATE_TEST_SUITE_P(Settings, SongEndTest,
                         ::testing::Values(EndCase{"fading off", false, 1},
                                           EndCase{"fading on, the default", true, 1},
                                           EndCase{"repeat single", true, 0}),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             return std::string(info.param.fading ? "FadingOn" : "FadingOff") +
                                    (info.param.repeatMode == 0 ? "RepeatSingle" : "Normal");
                         });

// An album cut from one recording: a continuous tone in three parts, each of a length no codec's
// frame divides, plays back as one tone, without a gap or a click where the parts join.
struct AlbumFormat {
    const char* name;
    const char* extension;
    void (*write)(const std::string&, const fixtures::Tone&);
    // The largest step from one sample to the next: the tone's own (0.031 at 440 Hz and half scale)
    // where the codec is lossless; a lossy codec rebuilds a part's first and last milliseconds less
    // exactly, but far from the jump of a gap or a lost piece (0.3 to 1).
    double largestStep = 0.035;
};

class GaplessAlbumTest : public PlaybackAudioTest, public ::testing::WithParamInterface<AlbumFormat> {};

TEST_P(GaplessAlbumTest, PartsOfOneToneJoinWithoutAGapOrAClick) {
    p().settings.EndSongMode = 0;
    constexpr long long PartFrames = 60'417; // 1.37 s
    for (int part = 0; part < 3; ++part) {
        fixtures::Tone tone;
        tone.frequency = LowTone;
        tone.amplitude = Amplitude;
        tone.seconds = static_cast<double>(PartFrames) / tone.rate;
        tone.startFrame = part * PartFrames;
        const QString name =
            QStringLiteral("part%1.%2").arg(part + 1).arg(QLatin1String(GetParam().extension));
        GetParam().write(dir.filePath(name).toStdString(), tone);
        AddEntry(StreamSong, dir.filePath(name), QStringLiteral("    ") + name);
    }
    clock.AdvanceStep = 1;
    clock.Step = 0;
    StartClock();
    PlayEntry(0);
    RunSeconds(5); // the three parts, then the first again (repeat all)
    const soundcheck::Sound mix = Mix();
    const double from = Heard(mix, LowTone).first, to = from + 3.0 * PartFrames / 44100;
    ASSERT_GE(from, 0);
    // Late in the last part the tone is where the unbroken tone would be: nothing was added or lost
    // at a join (a sample is 0.023 ms).
    const double phaseShift = soundcheck::tonePhase(mix, to - 0.2, to - 0.1, LowTone) -
                              soundcheck::tonePhase(mix, from + 0.1, from + 0.2, LowTone) -
                              2 * std::numbers::pi * LowTone * (to - 0.3 - from);
    const double lagMs =
        std::remainder(phaseShift, 2 * std::numbers::pi) / (2 * std::numbers::pi * LowTone) * 1000;
    RecordProperty("lag_us", static_cast<int>(lagMs * 1000));
    EXPECT_NEAR(lagMs, 0, 0.1);
    const double gap = soundcheck::longestSilence(mix, from + 0.05, to - 0.05);
    RecordProperty("gap_us", static_cast<int>(gap * 1e6));
    EXPECT_LE(gap, 0.001);
    const double step = LargestStep(mix, from + 0.05, to - 0.05);
    RecordProperty("largest_step", static_cast<int>(step * 1000));
    EXPECT_LT(step, GetParam().largestStep);
}

constexpr double LossyStep = 0.15;

INSTANTIATE_TEST_SUITE_P(
    Formats, GaplessAlbumTest,
    ::testing::Values(AlbumFormat{"wav", "wav", fixtures::writeWav},
                      AlbumFormat{"mp3", "mp3",
                                  [](const std::string& path, const fixtures::Tone& tone) {
                                      fixtures::writeMp3Cbr(path, tone);
                                  },
                                  LossyStep},
                      AlbumFormat{"ogg", "ogg", fixtures::writeOgg, LossyStep},
                      AlbumFormat{"flac", "flac", fixtures::writeFlac},
                      AlbumFormat{"opus", "opus", fixtures::writeOpus, LossyStep},
                      AlbumFormat{"aac", "m4a", fixtures::writeAacM4a, LossyStep},
                      AlbumFormat{"alac", "m4a", fixtures::writeAlacM4a},
                      AlbumFormat{"wv", "wv", fixtures::writeWavPack}),
    [](const ::testing::TestParamInfo<AlbumFormat>& info) { return std::string(info.param.name); });

TEST_F(PlaybackAudioTest, PauseFadesOutAndResumeFadesInWhereTheSongStopped) {
    p().settings.Fading = true;
    AddTone(QStringLiteral("low.wav"), 30, LowTone);
    StartClock();
    PlayEntry(0);
    RunSeconds(3);
    const double pauseAt = Now();
    p().songControl.TogglePause();
    const double pausedAt = Now();
    const int position = engine.FSOUND_Stream_GetTime(p().play.SongHandle);
    RunSeconds(2);
    const double resumeAt = Now();
    p().songControl.TogglePause();
    const double resumedAt = Now();
    RunSeconds(2);
    EXPECT_NEAR(engine.FSOUND_Stream_GetTime(p().play.SongHandle) - position, (Now() - resumeAt) * 1000, 30);

    const soundcheck::Sound mix = Mix();
    auto level = [&](double from, double to) { return soundcheck::toneLevel(mix, from, to, LowTone); };
    EXPECT_NEAR(level(pauseAt - 1, pauseAt), Amplitude, 0.02);
    // The fade-out: a step every 0.1 s from 255 down to 3 (the tenth, 147, at 1.0 s).
    EXPECT_NEAR(pausedAt - pauseAt, 2.3, 0.05);
    EXPECT_NEAR(level(pauseAt + 1.02, pauseAt + 1.08), Amplitude * (255 - 9 * 12) / 255.0, 0.02);
    EXPECT_LT(soundcheck::rms(mix, pausedAt + 0.05, resumeAt), 0.001) << "silent while paused";
    // The fade-in from 0 back to 255 (the tenth step, 108, at 1.0 s).
    EXPECT_NEAR(level(resumeAt + 1.02, resumeAt + 1.08), Amplitude * 9 * 12 / 255.0, 0.02);
    EXPECT_NEAR(level(resumedAt + 0.1, resumedAt + 1), Amplitude, 0.02);
    EXPECT_LT(LargestStep(mix, pauseAt - 1, resumedAt + 1), 0.1);
}

} // namespace
