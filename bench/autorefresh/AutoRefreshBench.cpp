// Autorefresh of a generated tree of 20,000 songs in 400 folders, as the window runs it (the
// playlist shown in a list view, Qt's events running while the tree is read): the first refresh,
// a refresh of the unchanged tree (the timed refresh's usual case), and a refresh after one file
// came or went (its folder is read again, the others are not). Run with QT_QPA_PLATFORM=offscreen.
#include "base/EventClock.h"
#include "common/MusicTree.h"
#include "core/Player.h"
#include "support/FakeView.h"

#include <QApplication>
#include <QFile>
#include <QListView>
#include <benchmark/benchmark.h>

namespace {

// A player whose playlist a list view shows, with 100 entries of the user's own above the tree.
struct ShownPlayer {
    EventClock clock;
    FakeView view;
    Player player{clock, view};
    QListView list;
    ShownPlayer() {
        player.settings.AutoPlay = false;
        for (int i = 0; i < 100; ++i)
            player.playlist.Append(
                Playlist::MakeRecord(StreamSong, false, QStringLiteral("/hand/%1.mp3").arg(i)),
                QStringLiteral("    %1.mp3").arg(i));
        SharedMusicTree().AgeFolders();
        player.autoRefresh.MergeFromFile(SharedMusicTree().root, true);
        list.setUniformItemSizes(true);
        list.setModel(&player.playlist);
        list.resize(400, 300);
        list.show();
    }
    void Refresh() {
        player.autoRefresher.xAutoRefreshNow();
        QApplication::processEvents();
    }
};

void FirstRefresh(benchmark::State& state) {
    ShownPlayer shown;
    for (auto _ : state) {
        state.PauseTiming();
        shown.player.autoRefresher.RemoveByTag(false);
        QApplication::processEvents();
        state.ResumeTiming();
        shown.Refresh();
    }
    state.counters["entries"] = shown.player.playlist.EntryCount();
}
BENCHMARK(FirstRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

void UnchangedRefresh(benchmark::State& state) {
    ShownPlayer shown;
    shown.Refresh();
    for (auto _ : state)
        shown.Refresh();
    state.counters["entries"] = shown.player.playlist.EntryCount();
}
BENCHMARK(UnchangedRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

void OneFileChanged(benchmark::State& state) {
    ShownPlayer shown;
    shown.Refresh();
    const QString extra = SharedMusicTree().root + QStringLiteral("/Artist 7/Album 7/new song.mp3");
    bool present = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (present)
            QFile::remove(extra);
        else
            QFile(extra).open(QIODevice::WriteOnly);
        present = !present;
        state.ResumeTiming();
        shown.Refresh();
    }
    QFile::remove(extra);
    state.counters["entries"] = shown.player.playlist.EntryCount();
}
BENCHMARK(OneFileChanged)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnMusicTree(argc, argv);
}
