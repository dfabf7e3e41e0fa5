// The playlist model at its limit: 32768 entries in 400 folders.
#include "core/Guards.h"
#include "playlist/Playlist.h"
#include "ui/WindowState.h"

#include <QApplication>
#include <QListView>
#include <benchmark/benchmark.h>

namespace {

// The playlist is built from references to guards and window, so both are declared before it:
// members are constructed in this order and destroyed in reverse.
struct Full {
    Guards guards;
    WindowState window;
    Playlist playlist{guards, window};

    Full() {
        Playlist::BulkChange bulk(playlist);
        int folder = 0;
        while (playlist.EntryCount() < Playlist::MaxEntries) {
            playlist.Append(
                Playlist::MakeRecord(HeaderEntry, false, QStringLiteral("/music/folder%1").arg(folder)),
                QStringLiteral("  » folder%1").arg(folder));
            // A full folder takes 82 entries, its header and 81 songs. 399 of them make 32718, so
            // the 400th gets a header and 49 songs; the limit is checked here too because it falls
            // inside a folder.
            for (int i = 0; i < 81 && playlist.EntryCount() < Playlist::MaxEntries; ++i)
                playlist.Append(
                    Playlist::MakeRecord(StreamSong, false,
                                         QStringLiteral("/music/folder%1/song %2.mp3").arg(folder).arg(i)),
                    QStringLiteral("      song %1.mp3").arg(i));
            ++folder;
        }
    }
};

void PruneHeadersFull(benchmark::State& state) {
    Full f;
    for (auto _ : state)
        f.playlist.PruneHeaders(false, 0);
}
BENCHMARK(PruneHeadersFull)->Unit(benchmark::kMicrosecond);

void FindEntryNotFound(benchmark::State& state) {
    Full f;
    // Full numbers its folders 0 to 399, so no entry has this path and no match can end the search
    // early.
    const QString missing = QStringLiteral("/music/folder999/none.mp3");
    for (auto _ : state)
        benchmark::DoNotOptimize(f.playlist.FindEntry(missing, {}));
}
BENCHMARK(FindEntryNotFound)->Unit(benchmark::kMicrosecond);

void RemoveOneFromTheMiddle(benchmark::State& state) {
    Full f;
    for (auto _ : state) {
        f.playlist.RemoveEntry(100);
        state.PauseTiming();
        // Puts one entry back, untimed, so that each removal starts from a full list. It has to
        // follow the removal, as the list is at its limit before.
        f.playlist.Append(Playlist::MakeRecord(StreamSong, false, QStringLiteral("/x.mp3")),
                          QStringLiteral("      x.mp3"));
        state.ResumeTiming();
    }
}
BENCHMARK(RemoveOneFromTheMiddle)->Unit(benchmark::kMicrosecond);

void RebuildListView(benchmark::State& state) {
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    // Must be set before the QApplication is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Full f;
    QListView view;
    view.setUniformItemSizes(true);
    view.setModel(&f.playlist);
    view.resize(374, 300);
    view.show();
    QApplication::processEvents();
    // The bulk change opens and closes at once with no entry changed; the scroll and the event
    // processing after it are timed too.
    for (auto _ : state) {
        { Playlist::BulkChange rebuild(f.playlist); }
        view.scrollToBottom();
        QApplication::processEvents();
    }
}
BENCHMARK(RebuildListView)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
