// Soak: hours of simulated playback (24 by default) on the fake clock and the recording sound
// library. Streams and modules of two to five minutes, fading on and off, every end-song mode and
// repeat mode, and a random remote command every two to eight seconds; commands also arrive while
// the player lets events run inside a fade or a crossfade, about one every three seconds there. Reports the
// heap in use at the start and at the end, how far the one-second playback clock fell behind fake time, and
// every guard that stayed set for more than two minutes of fake time (nothing in the player holds one that
// long), with the commands that came just before.
//   bench_soak [hours] [seed]
#include "core/Player.h"
#include "support/FakeClock.h"
#include "support/FakeView.h"
#include "support/RecordingSoundLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

// AddressSanitizer's own count of the bytes the program holds (its quarantine is not counted);
// absent from other builds.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

long long HeapBytes() {
    if (__sanitizer_get_current_allocated_bytes)
        return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
    return static_cast<long long>(mallinfo2().uordblks);
}

// The fake clock, counting the firings of the one-second playback clock.
class SoakClock : public FakeClock {
public:
    void StartTimer(int id, int intervalMs, std::function<void()> procedure) override {
        if (id == ClockTimerId) {
            procedure = [this, inner = std::move(procedure)] {
                ++ClockTicks;
                inner();
            };
        }
        FakeClock::StartTimer(id, intervalMs, std::move(procedure));
    }
    long long ClockTicks = 0;
};

// The remote commands a listener might send; none removes songs, ends the player or sets a timer.
const std::vector<int> Commands = {
    200, 201, 202, 203, 204, 205, // control strip: previous, play, pause, stop, next, end song
    220, 221, 222, 223, 230, 235, 240, 300, 301, 302, 303, 304, 305, 306, 307, 400, 401,
    402, 403, 410, 411, 412, 420, 421, 422, 450, 460, 461, 462, 463, 470, 471, 472,
};

struct GuardWatch {
    GuardWatch(const char* guard, std::function<bool(const Guards&)> isSet)
        : name(guard), set(std::move(isSet)) {}
    const char* name;
    std::function<bool(const Guards&)> set;
    long long since = -1; // fake ms when it was last seen set, continuously; -1 while clear
    std::string before;   // the commands up to then
    bool reported = false;
};

} // namespace

int main(int argc, char** argv) {
    const double hours = argc > 1 ? std::atof(argv[1]) : 24.0;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
    std::mt19937 random(seed);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    SoakClock clock;
    FakeView view;
    RecordingSoundLibrary sound;
    sound.Recording = false;
    sound.OrderMs = 10000;
    Player p(clock, view);
    p.sound.UseLibrary(&sound);
    long long fakeMs = 0;
    clock.OnAdvance = [&](int ms) {
        fakeMs += ms;
        sound.Advance(ms);
    };

    // Two folders of songs: streams of 120-300 s and modules of 12-30 orders of 10 s.
    for (int folder = 0; folder < 2; ++folder) {
        const QString dir = QStringLiteral("/music/folder%1").arg(folder);
        p.playlist.Append(Playlist::MakeRecord(HeaderEntry, false, dir),
                          QStringLiteral("\u00bb folder%1").arg(folder));
        for (int i = 0; i < 20; ++i) {
            const bool module = i % 4 == 3;
            const QString name =
                QStringLiteral("song%1.%2").arg(i).arg(module ? QStringLiteral("it") : QStringLiteral("mp3"));
            const QString path = dir + u'/' + name;
            if (module)
                sound.ModuleOrders[path.toStdString()] = between(12, 30);
            else
                sound.StreamLengths[path.toStdString()] = between(120, 300) * 1000;
            p.playlist.Append(Playlist::MakeRecord(module ? ModuleSong : StreamSong, false, path),
                              QStringLiteral("    ") + name);
        }
    }
    p.settings.Volume = 200;
    p.settings.Fading = true;
    p.settings.EndSongMode = 1;
    p.settings.RepeatMode = 1;
    p.settings.SkipLimits = {0, 0, 0, 0};
    const long long clockStartMs = fakeMs;
    clock.StartTimer(ClockTimerId, 1000, [&p] { p.timerProcedures.ClockTimerProc(); });
    p.guards.EndWatch = true;
    p.playlist.CurrentEntry = 1;
    p.songControl.PlayControl();

    std::vector<GuardWatch> watches = {
        {"Busy", [](const Guards& g) { return g.Busy; }},
        {"Working", [](const Guards& g) { return g.Working; }},
        {"FadeBusy", [](const Guards& g) { return g.FadeBusy; }},
        {"Crossfading", [](const Guards& g) { return g.Crossfading; }},
        {"EndWatch off", [](const Guards& g) { return !g.EndWatch; }},
        {"SwitchState", [](const Guards& g) { return g.SwitchState != 0; }},
    };
    std::deque<std::string> recent; // the last commands, with their fake time
    long long commands = 0, nestedCommands = 0;
    auto send = [&](bool nested) {
        const int command = Commands[between(0, static_cast<int>(Commands.size()) - 1)];
        recent.push_back(std::to_string(fakeMs / 1000) + "s:" + std::to_string(command) +
                         (nested ? "*" : ""));
        if (recent.size() > 12) recent.pop_front();
        p.commands.DoCommand(command, 0);
        ++(nested ? nestedCommands : commands);
    };
    // Inside the player's waits (each DoEvents is a hundredth of a second of fake time).
    bool inNested = false;
    clock.OnDoEvents = [&] {
        if (inNested || between(0, 299) != 0) return;
        inNested = true;
        send(true);
        inNested = false;
    };
    const long long totalMs = static_cast<long long>(hours * 3600 * 1000);
    const long long startMs = fakeMs;
    long long heapStart = -1;
    long long songsStarted = 0;
    int mostStreams = 0;
    QString lastPath;
    std::printf("soak: %.1f h of fake time, seed %u\n", hours, seed);

    while (fakeMs - startMs < totalMs) {
        clock.Advance(between(2, 8) * 100);
        send(false);
        // Stopped by a command: play again now and then, as a listener would.
        if (!p.play.Playing && between(0, 3) == 0) p.commands.DoCommand(201, 0);
        mostStreams = std::max(mostStreams, sound.OpenStreams());
        if (p.play.SongPath != lastPath) {
            lastPath = p.play.SongPath;
            ++songsStarted;
        }
        if (heapStart < 0 && fakeMs - startMs >= 3600 * 1000) heapStart = HeapBytes(); // after a warm-up hour
        for (GuardWatch& w : watches) {
            if (!w.set(p.guards)) {
                w.since = -1;
                continue;
            }
            if (w.since < 0) {
                w.since = fakeMs;
                w.before.clear();
                for (const std::string& c : recent)
                    w.before += ' ' + c;
            }
            if (!w.reported && fakeMs - w.since > 120 * 1000) {
                w.reported = true;
                std::printf("STUCK %s since %llds (SwitchState=%d); commands up to then:%s\n", w.name,
                            w.since / 1000, p.guards.SwitchState, w.before.c_str());
            }
        }
    }
    clock.OnDoEvents = nullptr;
    const long long heapEnd = HeapBytes();
    const long long elapsedS = (fakeMs - startMs) / 1000;
    // The clock started with the playback; a tick is due at every full second since.
    const long long due = (fakeMs - clockStartMs) / 1000;
    std::printf("fake time: %llds, commands: %lld between waits and %lld inside them (marked *), song "
                "changes seen: %lld\n",
                elapsedS, commands, nestedCommands, songsStarted);
    std::printf("playback clock: %lld ticks, %lld due by fake time (drift %lld s)\n", clock.ClockTicks, due,
                due - clock.ClockTicks);
    std::printf("heap in use: %lld bytes after the first hour, %lld at the end (%+lld)\n", heapStart, heapEnd,
                heapEnd - heapStart);
    std::printf("open streams in the sound library: %d at the end, at most %d; history: %d songs\n",
                sound.OpenStreams(), mostStreams, p.history.HistoryCount());
    std::printf(
        "guards at the end: Busy=%d Working=%d FadeBusy=%d Crossfading=%d EndWatch=%d SwitchState=%d\n",
        p.guards.Busy, p.guards.Working, p.guards.FadeBusy, p.guards.Crossfading, p.guards.EndWatch,
        p.guards.SwitchState);
    int stuck = 0;
    for (const GuardWatch& w : watches)
        stuck += w.reported;
    return stuck == 0 ? 0 : 1;
}
