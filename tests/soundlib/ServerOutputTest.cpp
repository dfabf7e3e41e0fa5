// The device outputs against a real sound server (run under tests/support/with-pipewire.sh):
// the engine plays a tone through PulseAudio, or through ALSA's PipeWire plugin, and a recorder on
// the null sink's monitor hears it at the right level and for the right length.
#include "SoundCheck.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fixtures/Fixtures.h>
#include <functional>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;

constexpr int CaptureRate = 44100;

std::string output(std::vector<std::string> argv);

// Checks `done` every 20 ms until it holds, at most `limit`; whether it held.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Whether `pactl list short <what>` shows `text`.
bool serverLists(const char* what, const std::string& text) {
    return output({"pactl", "list", "short", what}).find(text) != std::string::npos;
}

// parec recording a sink's monitor into a raw file while it lives.
class Recorder {
public:
    Recorder(const std::string& path, const std::string& monitor) {
        std::vector<std::string> argv{"parec",          "-d",
                                      monitor,          "--latency-msec=20",
                                      "--format=s16le", "--rate=" + std::to_string(CaptureRate),
                                      "--channels=2",   "--raw"};
        std::vector<char*> args;
        for (auto& arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawnp(&pid_, "parec", &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The sound starts once the recorder is connected to the monitor.
        connected_ = pid_ > 0 && waitFor([] { return serverLists("source-outputs", "\t"); });
    }
    ~Recorder() { stop(); }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    bool running() const { return pid_ > 0 && connected_; }

private:
    pid_t pid_ = -1;
    bool connected_ = false;
};

class ServerOutputTest : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override { sound.FSOUND_Close(); }

    // Plays a 1.5-second 1 kHz tone (half of full scale) and returns what the sink played.
    soundcheck::Sound playAndRecord() {
        fixtures::Tone tone;
        tone.seconds = 1.5;
        fixtures::writeWav(dir.path("tone.wav"), tone);
        Recorder recorder(dir.path("heard.raw"), monitor);
        EXPECT_TRUE(recorder.running());
        const int stream = sound.FSOUND_Stream_OpenFile(dir.path("tone.wav").c_str(), velloria::FSOUND_2D, 0);
        EXPECT_NE(stream, 0);
        const int channel = sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, stream, 0, true);
        sound.FSOUND_SetVolume(channel, 255);
        sound.FSOUND_SetPaused(channel, false);
        // The reported position is that of the sound being heard: wait for it to reach the end.
        int last = -1;
        for (int tick = 0; tick < 100; ++tick) {
            std::this_thread::sleep_for(100ms);
            const int position = sound.FSOUND_Stream_GetTime(stream);
            EXPECT_GE(position, last);
            // At the end the position stops; a loaded machine may also stall it for a moment earlier.
            if (position == last && position >= 1500) break;
            last = position;
        }
        EXPECT_EQ(last, 1500);
        std::this_thread::sleep_for(300ms);
        recorder.stop();
        return soundcheck::readRaw(dir.path("heard.raw"), CaptureRate);
    }

    soundcheck::TempDir dir;
    velloria::SoundLibrary& sound = soundcheck::engine();
    std::string monitor = "nullsink.monitor"; // where playAndRecord listens
};

TEST_P(ServerOutputTest, PlaysAToneAtItsLevelAndLength) {
    const int output = GetParam();
    sound.FSOUND_SetOutput(output);
    sound.FSOUND_SetBufferSize(400); // as the player does
    ASSERT_GE(sound.FSOUND_GetNumDrivers(), 1);
    ASSERT_NE(sound.FSOUND_GetDriverName(0), nullptr);
    ASSERT_TRUE(sound.FSOUND_Init(44001, 256, 2));
    EXPECT_EQ(sound.FSOUND_GetOutput(), output);
    const auto heard = playAndRecord();
    const double start = soundcheck::firstSound(heard);
    const double end = soundcheck::lastSound(heard);
    ASSERT_GE(start, 0) << "nothing was heard";
    EXPECT_NEAR(end - start, 1.5, 0.2); // a loaded machine may add a short dropout
    EXPECT_NEAR(soundcheck::typicalToneLevel(heard, start + 0.2, end - 0.2, 1000), 0.5, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Outputs, ServerOutputTest,
                         ::testing::Values(velloria::OutputPulseAudio, velloria::OutputAlsa),
                         [](const auto& instance) {
                             return instance.param == velloria::OutputAlsa ? "Alsa" : "PulseAudio";
                         });

// Runs a program (no shell) and returns what it printed.
std::string output(std::vector<std::string> argv) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    std::vector<char*> args;
    for (auto& arg : argv)
        args.push_back(arg.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = -1;
    const bool started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; started && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    if (started) waitpid(pid, &status, 0);
    return text;
}

// A second sink, added while the engine runs, as a desktop gains headphones or a USB device.
class ChosenSinkTest : public ServerOutputTest {
protected:
    void TearDown() override {
        ServerOutputTest::TearDown();
        sound.FSOUND_SetDriver(0);
        if (!module.empty()) output({"pactl", "unload-module", module});
    }
    std::string module;
};

TEST_F(ChosenSinkTest, TheSinksAreListedByDescriptionAndTheChosenOnePlaysAfterARestart) {
    sound.FSOUND_SetOutput(velloria::OutputPulseAudio);
    sound.FSOUND_SetDriver(0);
    ASSERT_TRUE(sound.FSOUND_Init(44001, 256, 2));
    const int before = sound.FSOUND_GetNumDrivers();
    module = output({"pactl", "load-module", "module-null-sink", "sink_name=othersink",
                     "sink_properties=device.description=Other_Speakers"});
    module = module.substr(0, module.find('\n'));
    ASSERT_TRUE(waitFor([] { return serverLists("sinks", "othersink"); }));

    const int count = sound.FSOUND_GetNumDrivers();
    EXPECT_EQ(count, before + 1) << "the new sink is not listed";
    int chosen = -1;
    std::string names;
    for (int i = 0; i < count; ++i) {
        names += std::string(sound.FSOUND_GetDriverName(i)) + "; ";
        if (std::string(sound.FSOUND_GetDriverName(i)) == "Other_Speakers") chosen = i;
    }
    ASSERT_GT(chosen, 0) << names;

    // The settings dialog's restart: close, choose the driver, start again.
    sound.FSOUND_Close();
    sound.FSOUND_SetDriver(chosen);
    ASSERT_TRUE(sound.FSOUND_Init(44001, 256, 2));
    monitor = "othersink.monitor";
    const auto heard = playAndRecord();
    const double start = soundcheck::firstSound(heard);
    ASSERT_GE(start, 0) << "nothing reached the chosen sink";
    EXPECT_NEAR(soundcheck::lastSound(heard) - start, 1.5, 0.2);
}

// Whether the server shows a stream of ours and all of them are corked (or, with false, running).
bool streamsCorked(bool corked = true) {
    const auto listing = output({"pactl", "list", "sink-inputs"});
    return listing.find(corked ? "Corked: yes" : "Corked: no") != std::string::npos &&
           listing.find(corked ? "Corked: no" : "Corked: yes") == std::string::npos;
}

// Has the server drop every client of this program; how many it dropped.
int dropOurClients() {
    std::istringstream clients(output({"pactl", "list", "short", "clients"}));
    int dropped = 0;
    for (std::string line; std::getline(clients, line);) {
        if (line.find("Velloria") == std::string::npos &&
            line.find("soundlib_server_tests") == std::string::npos)
            continue;
        output({"pactl", "kill-client", line.substr(0, line.find('\t'))});
        ++dropped;
    }
    return dropped;
}

// The server goes away while a song plays, or while the engine is idle (its stream corked) and a
// song starts afterwards.
class ServerLoss : public ::testing::TestWithParam<bool> {};

TEST_P(ServerLoss, SongsGoOnWhenTheServerDropsTheEngine) {
    const bool whileIdle = GetParam();
    auto& sound = soundcheck::engine();
    soundcheck::TempDir dir;
    fixtures::Tone tone;
    tone.seconds = 10;
    fixtures::writeWav(dir.path("tone.wav"), tone);
    sound.FSOUND_SetOutput(velloria::OutputPulseAudio);
    ASSERT_TRUE(sound.FSOUND_Init(44001, 256, 2));
    if (whileIdle) {
        ASSERT_TRUE(waitFor([] { return streamsCorked(); }));
        ASSERT_GT(dropOurClients(), 0) << "the engine's client was not found";
    }
    const int stream = sound.FSOUND_Stream_OpenFile(dir.path("tone.wav").c_str(), velloria::FSOUND_2D, 0);
    sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, stream, 0, false);
    ASSERT_TRUE(waitFor([&] { return sound.FSOUND_Stream_GetTime(stream) > 0; })) << "the song never started";
    if (!whileIdle) ASSERT_GT(dropOurClients(), 0) << "the engine's client was not found";
    const int first = sound.FSOUND_Stream_GetTime(stream);
    EXPECT_TRUE(waitFor([&] { return sound.FSOUND_Stream_GetTime(stream) > first + 300; }))
        << "the song stopped with the server";
    sound.FSOUND_Close();
}

INSTANTIATE_TEST_SUITE_P(Moments, ServerLoss, ::testing::Bool(),
                         [](const auto& instance) { return instance.param ? "WhileIdle" : "WhilePlaying"; });

// An idle engine leaves the server nothing to play: its stream is corked from the start and again
// once a song's end has been heard, and the next song uncorks it.
TEST(ServerIdle, TheStreamIsCorkedAfterTheLastSoundAndTheNextSongIsHeardWhole) {
    auto& sound = soundcheck::engine();
    soundcheck::TempDir dir;
    fixtures::Tone first;
    first.seconds = 1.5;
    fixtures::writeWav(dir.path("first.wav"), first);
    fixtures::Tone second = first;
    second.frequency = 500;
    fixtures::writeWav(dir.path("second.wav"), second);
    sound.FSOUND_SetOutput(velloria::OutputPulseAudio);
    sound.FSOUND_SetBufferSize(400); // as the player does: the end of a song is mixed well before it is heard
    ASSERT_TRUE(sound.FSOUND_Init(44001, 256, 2));
    EXPECT_TRUE(waitFor([] { return streamsCorked(); })) << "the stream of an engine that plays nothing runs";

    Recorder recorder(dir.path("heard.raw"), "nullsink.monitor");
    ASSERT_TRUE(recorder.running());
    static std::atomic<int> ends{0};
    ends = 0;
    sound.SetEndReport([](void*, int, int) { ++ends; }, nullptr);
    // The first song is closed as soon as its end has been mixed: what the stream still holds of it
    // has to be heard before the stream is corked.
    int stream = sound.FSOUND_Stream_OpenFile(dir.path("first.wav").c_str(), velloria::FSOUND_2D, 0);
    ASSERT_NE(stream, 0);
    ASSERT_GE(sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, stream, 0, false), 0);
    EXPECT_TRUE(waitFor([] { return streamsCorked(false); })) << "the song did not start the stream";
    ASSERT_TRUE(waitFor([] { return ends > 0; })) << "the end of the first song was not reported";
    const int heardAtClose = sound.FSOUND_Stream_GetTime(stream);
    sound.FSOUND_Stream_Close(stream);
    sound.SetEndReport(nullptr, nullptr);
    EXPECT_LT(heardAtClose, 1400) << "the test closes the song too late to leave its end unheard";
    EXPECT_TRUE(waitFor([] { return streamsCorked(); })) << "the stream runs on after the last song";

    stream = sound.FSOUND_Stream_OpenFile(dir.path("second.wav").c_str(), velloria::FSOUND_2D, 0);
    ASSERT_NE(stream, 0);
    ASSERT_GE(sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, stream, 0, false), 0);
    EXPECT_TRUE(waitFor([&] { return sound.FSOUND_Stream_GetTime(stream) >= 1500; }))
        << "the second song is not heard to its end";
    EXPECT_TRUE(streamsCorked(false));
    std::this_thread::sleep_for(300ms); // the recorder's own delay
    recorder.stop();
    sound.FSOUND_Stream_Close(stream);
    sound.FSOUND_Close();

    const auto heard = soundcheck::readRaw(dir.path("heard.raw"), CaptureRate);
    const auto spans = soundcheck::soundSpans(heard, 0.2);
    std::ostringstream heardSpans;
    for (const auto& span : spans)
        heardSpans << span.from << "-" << span.to << "s ";
    ASSERT_EQ(spans.size(), 2u) << "expected the two songs apart, heard " << heardSpans.str();
    const double frequencies[] = {first.frequency, second.frequency};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "first song" : "second song");
        // Neither end is cut off (a loaded machine may stretch a song by a short dropout).
        EXPECT_GE(spans[i].to - spans[i].from, 1.45);
        EXPECT_LE(spans[i].to - spans[i].from, 1.7);
        EXPECT_NEAR(
            soundcheck::typicalToneLevel(heard, spans[i].from + 0.2, spans[i].to - 0.2, frequencies[i]), 0.5,
            0.03);
    }
}

TEST(ServerAutodetect, PicksThePulseAudioServerAndListsItsSinks) {
    auto& sound = soundcheck::engine();
    sound.FSOUND_SetOutput(velloria::OutputAutodetect);
    ASSERT_TRUE(sound.FSOUND_Init(44001, 256, 2));
    EXPECT_EQ(sound.FSOUND_GetOutput(), velloria::OutputPulseAudio);
    ASSERT_GE(sound.FSOUND_GetNumDrivers(), 1);
    // The default sink (the null sink) comes first.
    EXPECT_NE(std::string(sound.FSOUND_GetDriverName(0)).find("ull"), std::string::npos)
        << sound.FSOUND_GetDriverName(0);
    sound.FSOUND_Close();
}

} // namespace
