// "Add directory" over a generated tree of 20,000 files in 400 folders, beside `find` over the
// same tree in the same run. Run with QT_QPA_PLATFORM=offscreen.
#include "base/EventClock.h"
#include "common/MusicTree.h"
#include "core/Player.h"
#include "support/FakeClock.h"
#include "support/FakeView.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

void Find(benchmark::State& state) {
    const QByteArray command = "find '" + QFile::encodeName(SharedMusicTree().root) + "'";
    for (auto _ : state) {
        FILE* out = popen(command.constData(), "r");
        char buffer[65536];
        size_t lines = 0;
        while (size_t n = fread(buffer, 1, sizeof buffer, out))
            lines += n;
        pclose(out);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(Find)->Unit(benchmark::kMillisecond)->UseRealTime();

void Scan(Player& player) {
    Playlist& list = player.playlist;
    list.Clear();
    Playlist::ListUntouched untouched(list);
    player.directoryScan.AddDirectory(SharedMusicTree().root, 0, true, 0, true, true);
    list.PruneHeaders(true, 0);
}

void AddDirectory(benchmark::State& state) {
    FakeClock clock;
    FakeView view;
    Player player(clock, view);
    for (auto _ : state)
        Scan(player);
    state.counters["entries"] = player.playlist.EntryCount();
}
BENCHMARK(AddDirectory)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same as in the window: the playlist shown in a list view, and the application's clock, which
// lets Qt's events run while the tree is read.
void AddDirectoryShown(benchmark::State& state) {
    EventClock clock;
    FakeView view;
    Player player(clock, view);
    QListView list;
    list.setUniformItemSizes(true);
    list.setModel(&player.playlist);
    list.resize(400, 300);
    list.show();
    for (auto _ : state) {
        Scan(player);
        QApplication::processEvents();
    }
    state.counters["entries"] = player.playlist.EntryCount();
}
BENCHMARK(AddDirectoryShown)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnMusicTree(argc, argv);
}
