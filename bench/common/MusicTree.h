// The generated music library of the benches that read folders ("Add directory", autorefresh): 20
// folders of 20 folders (400 folders in all), 50 songs in each, plus a cover and a text file that a
// scan must look at and leave out. Made once per process, in a temporary folder.
#pragma once

#include <QString>
#include <QTemporaryDir>

struct MusicTree {
    QTemporaryDir dir;
    QString root = dir.filePath(QStringLiteral("music"));
    int files = 0;
    MusicTree();
    // A library that has been there a while: its folders last changed an hour ago.
    void AgeFolders() const;
};

MusicTree& SharedMusicTree();

// The main of such a bench: the application (run with QT_QPA_PLATFORM=offscreen), the tree, then
// the registered benchmarks.
int RunBenchmarksOnMusicTree(int argc, char** argv);
