// A small playlist to edit:
//   0 » /m            header
//   1     a.mp3
//   2     b.mp3
//   3   » sub         header below /m
//   4       c.mp3
//   5       d.mp3
//   6 » /n            header
//   7     e.mp3
#pragma once

#include "support/PlayerFixture.h"

class EditingFixture : public PlayerFixture {
protected:
    EditingFixture() { Build(); }
    void Build() {
        AddEntry(HeaderEntry, "/m", "» /m");
        AddEntry(StreamSong, "/m/a.mp3", "    a.mp3");
        AddEntry(StreamSong, "/m/b.mp3", "    b.mp3");
        AddEntry(HeaderEntry, "/m/sub", "  » sub");
        AddEntry(StreamSong, "/m/sub/c.mp3", "      c.mp3");
        AddEntry(ModuleSong, "/m/sub/d.mod", "      d.mod");
        AddEntry(HeaderEntry, "/n", "» /n");
        AddEntry(StreamSong, "/n/e.mp3", "    e.mp3");
    }
    Playlist& list() { return p().playlist; }
    // Marks exactly these rows; the focus goes to the last of them.
    void Select(std::initializer_list<int> rows) {
        list().Selection().clearSelection();
        for (int row : rows)
            list().Selection().setCurrentIndex(list().index(row), QItemSelectionModel::Select);
    }
    QStringList Texts() {
        QStringList texts;
        for (int i = 0; i < list().EntryCount(); ++i)
            texts << list().EntryText(i);
        return texts;
    }
    void Queue(int entry) {
        list().NextEntry = entry;
        list().NextPath = list().Path(entry);
        p().UpdateDisplay(DisplayUpdate::QueueSet);
    }
    void Playlist_(int index) { p().playlistMenu.mPMenu_Click(index); }
};
