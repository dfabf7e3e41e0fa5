// Autorefresh of a generated tree of 20,000 songs in 400 folders, as the window runs it (the
// playlist shown in a list view, Qt's events running while the tree is read): the first refresh,
// a refresh of the unchanged tree (the timed refresh's usual case), and a refresh after one file
// came or went (its folder is read again, the others are not). Run with QT_QPA_PLATFORM=offscreen.
#include "base/EventClock.h"
#include "core/Player.h"
#include "support/FakeView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// 20 folders of 20 folders, 50 songs in each, plus a cover and a text file the scan leaves out.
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
        // A library that has been there a while: its folders last changed an hour ago.
        const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
        auto age = [&](const QString& folder) {
            ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0);
        };
        age(root);
        for (int a = 0; a < 20; ++a) {
            age(QStringLiteral("%1/Artist %2").arg(root).arg(a));
            for (int b = 0; b < 20; ++b)
                age(QStringLiteral("%1/Artist %2/Album %3").arg(root).arg(a).arg(b));
        }
    }
};

Tree& SharedTree() {
    static Tree tree;
    return tree;
}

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
        player.autoRefresh.MergeFromFile(SharedTree().root, true);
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
    const QString extra = SharedTree().root + QStringLiteral("/Artist 7/Album 7/new song.mp3");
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
    QApplication app(argc, argv);
    std::printf("tree: %d songs in 400 folders\n", SharedTree().files);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
