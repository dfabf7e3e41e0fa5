/*
 * Makes the song tree on disk at the first call of SharedMusicTree and runs the registered
 * benchmarks over it. RunBenchmarksOnMusicTree makes that first call itself, before any benchmark
 * starts, so no measured time includes making the files. AlbumFolder names the folders for both
 * the constructor and AgeFolders, so the two must keep the same loop bounds.
 */
#include "common/MusicTree.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
constexpr int Artists = 20, Albums = 20, Songs = 50;

QString AlbumFolder(const QString& root, int artist, int album) {
    return QStringLiteral("%1/Artist %2/Album %3").arg(root).arg(artist).arg(album);
}
} // namespace

MusicTree::MusicTree() {
    for (int a = 0; a < Artists; ++a)
        for (int b = 0; b < Albums; ++b) {
            const QString folder = AlbumFolder(root, a, b);
            QDir().mkpath(folder);
            for (int s = 0; s < Songs; ++s) {
                QFile(QStringLiteral("%1/%2 - Song number %3.mp3")
                          .arg(folder)
                          .arg(s, 2, 10, QChar(u'0'))
                          .arg(s))
                    .open(QIODevice::WriteOnly);
                // Counts songs only, 20 * 20 * 50 = 20000; the two files added below are left out.
                ++files;
            }
            QFile(folder + QStringLiteral("/cover.jpg")).open(QIODevice::WriteOnly);
            QFile(folder + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);
        }
}

void MusicTree::AgeFolders() const {
    // UTIME_OMIT leaves the access time as it is; only the modification time goes back 3600
    // seconds. Creating or removing a file in a folder afterwards makes that folder new again.
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    auto age = [&](const QString& folder) {
        ::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0);
    };
    age(root);
    for (int a = 0; a < Artists; ++a) {
        age(QStringLiteral("%1/Artist %2").arg(root).arg(a));
        for (int b = 0; b < Albums; ++b)
            age(AlbumFolder(root, a, b));
    }
}

MusicTree& SharedMusicTree() {
    static MusicTree tree;
    return tree;
}

int RunBenchmarksOnMusicTree(int argc, char** argv) {
    QApplication app(argc, argv);
    std::printf("tree: %d songs in %d folders\n", SharedMusicTree().files, Artists * Albums);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
