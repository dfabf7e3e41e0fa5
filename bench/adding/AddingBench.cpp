// "Add directory" over a generated tree of 20,000 files in 400 folders, beside `find` over the
// same tree in the same run. Run with QT_QPA_PLATFORM=offscreen.
#include "base/EventClock.h"
#include "common/MusicTree.h"
#include "core/Player.h"
#include "support/FakeClock.h"
#include "support/FakeView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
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

// A folder handed over (or dropped) that holds 20,000 empty folders beside 12,000 songs, through
// the path a drop takes, with the application's clock: "longest_stall_ms" is the longest time the
// event loop did not run (a timer asks every 10 ms). The goal is below 250 ms.
struct SparseTree {
    QTemporaryDir dir;
    QString root = dir.filePath(QStringLiteral("sparse"));
    SparseTree() {
        for (int f = 0; f < 20000; ++f)
            QDir().mkpath(QStringLiteral("%1/empty %2/inner").arg(root).arg(f, 5, 10, QChar(u'0')));
        for (int a = 0; a < 120; ++a) {
            const QString album = QStringLiteral("%1/album %2").arg(root).arg(a, 3, 10, QChar(u'0'));
            QDir().mkpath(album);
            for (int s = 0; s < 100; ++s)
                QFile(QStringLiteral("%1/%2.mp3").arg(album).arg(s)).open(QIODevice::WriteOnly);
        }
    }
};

void HandOverSparseTree(benchmark::State& state) {
    static SparseTree tree;
    EventClock clock;
    FakeView view;
    Player player(clock, view);
    QElapsedTimer sinceTurn;
    qint64 longest = 0;
    QTimer turns;
    turns.setInterval(10);
    QObject::connect(&turns, &QTimer::timeout, [&] { longest = std::max(longest, sinceTurn.restart()); });
    for (auto _ : state) {
        player.playlist.Clear();
        sinceTurn.start();
        turns.start();
        player.dragDrop.AddNamed({tree.root});
        longest = std::max(longest, sinceTurn.elapsed());
        turns.stop();
    }
    state.counters["entries"] = player.playlist.EntryCount();
    state.counters["longest_stall_ms"] = static_cast<double>(longest);
}
BENCHMARK(HandOverSparseTree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOnMusicTree(argc, argv);
}
