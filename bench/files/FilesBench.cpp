// Playlist and settings files at full size: a 32768-entry dialect playlist and a 32768-line plain
// M3U, loaded with and without the missing-song check and saved; the settings file read and written.
// The stat-only baseline shows what the existence checks cost by themselves.
#include "base/AtomicFile.h"
#include "core/Player.h"
#include "playlist/PlaylistWriter.h"
#include "support/FakeClock.h"
#include "support/FakeView.h"
#include "support/RecordingSoundLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <sys/stat.h>

namespace {

constexpr int Entries = Playlist::MaxEntries;

// 32768 empty song files in 256 folders, and the two playlists that list them.
struct Library {
    QTemporaryDir dir;
    QStringList songs;
    QString dialect, plain, over;

    Library() {
        QByteArray dialectText = "#Velloro M3U 0.93\r\n#iAutoRefreshTimer=0\r\n#iLastSong=1,\r\n"
                                 "#iRemoveMissingSongs=1\r\n#iRemovePlayedSongs=0\r\n#iRepeatMode=1\r\n";
        QByteArray plainText = "#EXTM3U\r\n";
        const int folders = 256, perFolder = (Entries - folders) / folders + 1;
        int made = 0;
        for (int f = 0; f < folders && made < Entries; ++f) {
            const QString folder = dir.filePath(QStringLiteral("Artist %1/Album %1").arg(f));
            QDir().mkpath(folder);
            dialectText += "#1\xC2\xBB " + folder.toUtf8() + "\r\n#" + folder.toUtf8() + "\r\n";
            ++made;
            for (int s = 0; s < perFolder && made < Entries; ++s, ++made) {
                const QString song =
                    folder + QStringLiteral("/%1 - Some Song Title.mp3").arg(s, 2, 10, QChar(u'0'));
                QFile(song).open(QIODevice::WriteOnly);
                songs << song;
                dialectText += "#3,1\r\n" + song.toUtf8() + "\r\n";
                plainText += song.toUtf8() + "\r\n";
            }
        }
        while (songs.size() < Entries - 1)
            plainText += songs[songs.size() % 1000].toUtf8() + "\r\n", songs << songs[songs.size() % 1000];
        dialect = Write("dialect.m3u", dialectText);
        plain = Write("plain.m3u", plainText);
        // One song line more than the playlist holds beside its header: the load ends short.
        over = Write("over.m3u", plainText + songs.front().toUtf8() + "\r\n");
    }
    QString Write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
};

Library& Songs() {
    static Library library;
    return library;
}

struct Bench {
    FakeClock clock;
    FakeView view;
    RecordingSoundLibrary sound;
    std::unique_ptr<Player> player = std::make_unique<Player>(clock, view);
    Bench() {
        player->sound.UseLibrary(&sound);
        player->switches.BasePath = Songs().dir.filePath(QStringLiteral("velloria."));
    }
};

void LoadDialect(benchmark::State& state) {
    Bench b;
    const bool check = state.range(0) != 0;
    QByteArray text;
    {
        QFile file(Songs().dialect);
        file.open(QIODevice::ReadOnly);
        text = file.readAll().replace("#iRemoveMissingSongs=1",
                                      check ? "#iRemoveMissingSongs=1" : "#iRemoveMissingSongs=0");
    }
    const QString path = Songs().Write(check ? "dialect-check.m3u" : "dialect-nocheck.m3u", text);
    for (auto _ : state) {
        const bool read = b.player->playlistFile.LoadPlaylist(path, false, false);
        benchmark::DoNotOptimize(read);
    }
    if (b.player->playlist.EntryCount() != Entries) state.SkipWithError("wrong entry count");
    state.counters["entries"] = b.player->playlist.EntryCount();
}
BENCHMARK(LoadDialect)->Arg(0)->Arg(1)->ArgName("check")->Unit(benchmark::kMillisecond);

void LoadPlainM3u(benchmark::State& state) {
    Bench b;
    b.player->settings.RemoveMissingSongs = state.range(0) != 0;
    for (auto _ : state) {
        const bool read = b.player->playlistFile.LoadPlaylist(Songs().plain, false, false);
        benchmark::DoNotOptimize(read);
    }
    state.counters["entries"] = b.player->playlist.EntryCount();
}
BENCHMARK(LoadPlainM3u)->Arg(0)->Arg(1)->ArgName("check")->Unit(benchmark::kMillisecond);

// What the existence checks cost by themselves: one stat per song path.
void StatOnly(benchmark::State& state) {
    std::vector<QByteArray> paths;
    for (const QString& song : Songs().songs)
        paths.push_back(QFile::encodeName(song));
    paths.push_back(paths.front()); // as many as the entries of a full playlist
    for (auto _ : state) {
        int found = 0;
        struct stat attributes;
        for (const QByteArray& path : paths)
            found += ::stat(path.constData(), &attributes) == 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(StatOnly)->Unit(benchmark::kMillisecond);

// CPU seconds of the calling thread: steadier than the wall clock on a shared machine.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double StatSeconds() {
    std::vector<QByteArray> paths;
    for (const QString& song : Songs().songs)
        paths.push_back(QFile::encodeName(song));
    paths.push_back(paths.front());
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const double start = CpuSeconds();
        struct stat attributes;
        int found = 0;
        for (const QByteArray& path : paths)
            found += ::stat(path.constData(), &attributes) == 0;
        benchmark::DoNotOptimize(found);
        best = std::min(best, CpuSeconds() - start);
    }
    return best;
}

// Start-up with a plain M3U of 32768 existing songs named on the command line (one over what the
// playlist holds): the CPU time of the playlist step of the start-up, as a multiple of that of stat
// over the same files.
void StartupPlainM3uOverTheLimit(benchmark::State& state) {
    double best = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        Bench b;
        b.player->switches.ProcessCommandLine = b.player->switches.CommandLine =
            QLatin1Char('"') + Songs().over + QLatin1Char('"');
        state.ResumeTiming();
        const double start = CpuSeconds();
        b.player->startupSequence.LoadStartupPlaylist();
        best = std::min(best, CpuSeconds() - start);
        state.PauseTiming();
        if (b.player->playlist.EntryCount() != Entries) state.SkipWithError("wrong entry count");
        b.player.reset();
        state.ResumeTiming();
    }
    state.counters["times_stat"] = best / StatSeconds();
}
BENCHMARK(StartupPlainM3uOverTheLimit)->Iterations(5)->Unit(benchmark::kMillisecond);

void SavePlaylist(benchmark::State& state) {
    Bench b;
    b.player->playlistFile.LoadPlaylist(Songs().dialect, false, false);
    const QString target = Songs().dir.filePath(QStringLiteral("saved.m3u"));
    for (auto _ : state) {
        const bool saved = b.player->playlistFile.SavePlaylist(target);
        benchmark::DoNotOptimize(saved);
    }
    state.counters["bytes"] = QFileInfo(target).size();
}
BENCHMARK(SavePlaylist)->Unit(benchmark::kMillisecond);

// The same without the write: the text alone (the rest of SavePlaylist is the write and the sync).
void PlaylistText(benchmark::State& state) {
    Bench b;
    b.player->playlistFile.LoadPlaylist(Songs().dialect, false, false);
    for (auto _ : state) {
        TextFileWriter out;
        WritePlaylistText(out, *b.player);
        benchmark::DoNotOptimize(out.Bytes().size());
    }
}
BENCHMARK(PlaylistText)->Unit(benchmark::kMillisecond);

void ReadSettings(benchmark::State& state) {
    Bench b;
    b.player->settingsFile.SaveSettings(true, QStringLiteral("ini"), QString(), QString(), false);
    for (auto _ : state)
        b.player->settingsFile.ReadStartupSettings();
}
BENCHMARK(ReadSettings)->Unit(benchmark::kMicrosecond);

void SaveSettings(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        const bool saved =
            b.player->settingsFile.SaveSettings(true, QStringLiteral("ini"), QString(), QString(), false);
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(SaveSettings)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
