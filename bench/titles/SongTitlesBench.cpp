// Titles and lengths for a playlist of 32768 songs (MP3, Ogg Vorbis, Opus, FLAC, AAC in MP4 and
// WavPack, tagged, in 64 folders), each a file of its own. Reports, best of three rounds, with the
// files in the page cache:
//   tags alone       the tags of every file as the information area reads them (the floor)
//   titles, lengths  ReadSongSummary over every file: tags and lengths
//   playlist, fresh  the playlist with titles shown, from the switch until every row is known
//                    (the reading thread, handing over and counting the totals; cache written)
//   playlist, cached the same after a restart, from the cache
// and what the window's thread spends: the switch itself and the longest stretch any one hand-over
// holds it.
//   bench_song_titles [folder for the files, default a temporary one]
#include "AudioFixtures.h"
#include "core/Guards.h"
#include "fileinfo/ReadSongInfo.h"
#include "fileinfo/SongSummary.h"
#include "playlist/Playlist.h"
#include "ui/WindowState.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int SongCount = Playlist::MaxEntries - 64; // and a header per folder

QStringList MakeFiles(const QString& root) {
    const QString sources = root + QStringLiteral("/sources");
    QDir().mkpath(sources);
    struct Source {
        const char* name;
        QStringList codec;
    } kinds[] = {{"s.mp3", {"-c:a", "libmp3lame", "-b:a", "192k"}},
                 {"s.ogg", {"-c:a", "libvorbis"}},
                 {"s.opus", {"-c:a", "libopus"}},
                 {"s.flac", {"-c:a", "flac"}},
                 {"s.m4a", {"-c:a", "aac"}},
                 {"s.wv", {"-c:a", "wavpack"}}};
    std::vector<std::pair<QString, QByteArray>> audio;
    for (const Source& k : kinds) {
        const QString path = sources + u'/' + QLatin1String(k.name);
        const QString error =
            MakeWithFfmpeg(path,
                           k.codec + QStringList{"-metadata", "artist=Some Artist", "-metadata",
                                                 "title=Some Title of a Song", "-metadata", "album=An Album",
                                                 "-metadata", "track=7"},
                           {.seconds = 1.0});
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return {};
        }
        audio.emplace_back(QLatin1String(k.name).mid(1), ReadBytes(path));
    }
    QStringList files;
    for (int i = 0; i < SongCount; ++i) {
        const QString folder = QStringLiteral("%1/music/folder%2").arg(root).arg(i % 64);
        if (i < 64) QDir().mkpath(folder);
        const auto& [extension, bytes] = audio[i % audio.size()];
        const QString path = QStringLiteral("%1/song %2%3").arg(folder).arg(i).arg(extension);
        if (!QFileInfo::exists(path) && !WriteBytes(path, bytes)) return {};
        files << path;
    }
    return files;
}

double Best(int rounds, const std::function<void()>& run) {
    double best = 1e18;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

struct PlaylistRun {
    double totalMs = 0, switchMs = 0, longestHandOverMs = 0;
};

// A playlist of the files in their folders, titles switched on, until every song is known.
PlaylistRun TimePlaylist(const QStringList& files, const QString& cacheFile) {
    Guards guards;
    WindowState window;
    Playlist playlist(guards, window);
    {
        Playlist::BulkChange bulk(playlist);
        for (int folder = 0; folder < 64; ++folder) {
            playlist.Append(Playlist::MakeRecord(HeaderEntry, false, QString()),
                            QStringLiteral("» folder%1").arg(folder));
            for (int i = folder; i < files.size(); i += 64)
                playlist.Append(Playlist::MakeRecord(StreamSong, false, files[i]),
                                QStringLiteral("  ") + QFileInfo(files[i]).fileName());
        }
    }
    PlaylistRun run;
    QElapsedTimer total;
    total.start();
    playlist.ShowSongTitles(true, cacheFile);
    run.switchMs = total.nsecsElapsed() / 1e6;
    // The window asks for the header totals after each hand-over; so does this loop.
    QObject::connect(&playlist, &Playlist::dataChanged, [&] {
        QElapsedTimer handOver;
        handOver.start();
        playlist.data(playlist.index(0), Playlist::LengthRole);
        run.longestHandOverMs = std::max(run.longestHandOverMs, handOver.nsecsElapsed() / 1e6);
    });
    const QString last = QStringLiteral("  Some Artist - Some Title of a Song");
    while (playlist.data(playlist.index(playlist.EntryCount() - 1), Qt::DisplayRole).toString() != last ||
           playlist.data(playlist.index(1), Qt::DisplayRole).toString() != last)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // Every song known: the last hand-over has come.
    for (bool all = false; !all;) {
        all = true;
        for (int i = 0; i < playlist.EntryCount() && all; ++i)
            all = playlist.Kind(i) != StreamSong ||
                  !playlist.data(playlist.index(i), Playlist::LengthRole).toString().isEmpty();
        if (!all) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    run.totalMs = total.nsecsElapsed() / 1e6;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QStringList files = MakeFiles(root);
    if (files.isEmpty()) return 1;
    std::printf("%lld songs (mp3, ogg, opus, flac, m4a, wv) in 64 folders\n",
                static_cast<long long>(files.size()));

    const FileInfoSwitches tagsOnly{true, false};
    const auto readTags = [&] {
        for (const QString& f : files)
            ReadSongInfo(StreamKind, f, tagsOnly);
    };
    readTags(); // into the page cache
    const double tags = Best(3, readTags);
    const double summaries = Best(3, [&] {
        for (const QString& f : files)
            ReadSongSummary(SummaryKind::Stream, f);
    });
    PlaylistRun fresh, cached;
    fresh.totalMs = cached.totalMs = 1e18;
    for (int r = 0; r < 3; ++r) {
        const QString cacheFile = root + QStringLiteral("/cache/song-titles");
        QFile::remove(cacheFile);
        const PlaylistRun f = TimePlaylist(files, cacheFile);
        const PlaylistRun c = TimePlaylist(files, cacheFile);
        if (f.totalMs < fresh.totalMs) fresh = f;
        if (c.totalMs < cached.totalMs) cached = c;
    }
    std::printf("tags alone        %8.0f ms  (%.1f us a song)\n", tags, tags * 1000 / files.size());
    std::printf("titles, lengths   %8.0f ms  %.2fx the tags\n", summaries, summaries / tags);
    std::printf("playlist, fresh   %8.0f ms  %.2fx the tags; switch %.1f ms, longest hand-over %.1f ms\n",
                fresh.totalMs, fresh.totalMs / tags, fresh.switchMs, fresh.longestHandOverMs);
    std::printf("playlist, cached  %8.0f ms  %.2fx the tags; switch %.1f ms, longest hand-over %.1f ms\n",
                cached.totalMs, cached.totalMs / tags, cached.switchMs, cached.longestHandOverMs);
    return 0;
}
