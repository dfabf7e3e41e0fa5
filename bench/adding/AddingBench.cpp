// "Add directory" over a generated tree of 20,000 files in 400 folders, beside `find` over the
// same tree in the same run. Run with QT_QPA_PLATFORM=offscreen.
#include "base/EventClock.h"
#include "core/Player.h"
#include "support/FakeClock.h"
#include "support/FakeView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// 20 folders of 20 folders (400 folders in all), 50 songs in each, plus a cover and a text file
// that the scan must look at and leave out.
struct Tree {
    QTemporaryDir dir;
    QString root = dir.filePath(QStringLiteral("music"));
    int files = 0;
    Tree() {
        for (int a = 0; a < 20; ++a)
            for (int b = 0; b < 20; ++b) {
                const QString folder = QStringLiteral("%1/Artist %2/Album %3").arg(root).arg(a).arg(b);
                QDir().mkpath(folder);
                for (int s = 0; s < 50; ++s) {
                    QFile(QStringLiteral("%1/%2 - Song number %3.mp3")
                              .arg(folder)
                              .arg(s, 2, 10, QChar(u'0'))
                              .arg(s))
                        .open(QIODevice::WriteOnly);
                    ++files;
                }
                QFile(folder + QStringLiteral("/cover.jpg")).open(QIODevice::WriteOnly);
                QFile(folder + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);
            }
    }
};

Tree& SharedTree() {
    static Tree tree;
    return tree;
}

void Find(benchmark::State& state) {
    const QByteArray command = "find '" + QFile::encodeName(SharedTree().root) + "'";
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
    player.directoryScan.AddDirectory(SharedTree().root, 0, true, 0, true, true);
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
    QApplication app(argc, argv);
    std::printf("tree: %d songs in 400 folders\n", SharedTree().files);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
