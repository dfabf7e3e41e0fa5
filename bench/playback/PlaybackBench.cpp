// The playback clock with a full playlist: one ordinary tick, and the tick that sees a song end
// and opens the next one (the player's own share of the gap between two songs).
#include "core/Player.h"
#include "support/FakeClock.h"
#include "support/FakeView.h"
#include "support/RecordingSoundLibrary.h"

#include <benchmark/benchmark.h>

namespace {

// A player with 32768 entries (400 folders of songs) playing a long stream.
struct FullPlayer {
    FakeClock clock;
    FakeView view;
    RecordingSoundLibrary sound;
    Player player{clock, view};

    FullPlayer() {
        sound.Recording = false;
        sound.DefaultStreamLength = 2000000000; // three weeks: it never ends during a run
        player.sound.UseLibrary(&sound);
        Playlist& list = player.playlist;
        {
            Playlist::BulkChange bulk(list);
            for (int folder = 0; list.EntryCount() < Playlist::MaxEntries; ++folder) {
                list.Append(
                    Playlist::MakeRecord(HeaderEntry, false, QStringLiteral("/music/f%1").arg(folder)),
                    QStringLiteral("\u00bb f%1").arg(folder));
                for (int i = 0; i < 81 && list.EntryCount() < Playlist::MaxEntries; ++i)
                    list.Append(
                        Playlist::MakeRecord(StreamSong, false,
                                             QStringLiteral("/music/f%1/song %2.mp3").arg(folder).arg(i)),
                        QStringLiteral("    song %1.mp3").arg(i));
            }
        }
        Settings& st = player.settings;
        st.Fading = false;
        st.EndSongMode = 0;
        st.SkipLimits = {0, 0, 0, 0};
        player.guards.EndWatch = true;
        list.CurrentEntry = 1;
        player.songControl.PlayControl();
    }
};

void ClockTickWhilePlaying(benchmark::State& state) {
    FullPlayer f;
    for (auto _ : state) {
        f.sound.Advance(1000);
        f.player.playbackClock.eTimerTime();
    }
    if (f.player.playlist.CurrentEntry != 1) state.SkipWithError("the song changed during the run");
}
BENCHMARK(ClockTickWhilePlaying)->Unit(benchmark::kMicrosecond);

// Each iteration: the current stream has stopped moving, the tick ends it and opens the next entry
// (end-song mode 0, no fading), as at the end of every song.
void TickThatChangesTheSong(benchmark::State& state) {
    FullPlayer f;
    PlayState& s = f.player.play;
    for (auto _ : state) {
        s.ShownPosition = f.sound.FSOUND_Stream_GetTime(s.SongHandle);
        f.player.playbackClock.eTimerTime();
    }
    state.counters["songs"] = static_cast<double>(state.iterations());
}
BENCHMARK(TickThatChangesTheSong)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
