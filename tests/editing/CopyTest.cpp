// Copy to the playlist's end, crop, and the clipboard texts of titles and file names.
#include "editing/EditingFixture.h"

class CopyTest : public EditingFixture {};

TEST_F(CopyTest, CopyToEndAppendsTheSelectedSongsUnderANewHeader) {
    list().Append(Playlist::MakeRecord(StreamSong, true, "/auto/f.ogg"), "    f.ogg"); // made by autorefresh
    Select({3, 4, 1, 8});
    Playlist_(13);
    EXPECT_EQ(Texts().mid(9), (QStringList{"» Playlist", "    a.mp3", "    c.mp3", "    f.ogg"}));
    EXPECT_EQ(list().EntryRecord(9), Playlist::MakeRecord(HeaderEntry, false, QString()));
    EXPECT_EQ(list().EntryRecord(12), Playlist::MakeRecord(StreamSong, false, "/auto/f.ogg")); // tag dropped
    EXPECT_EQ(list().rowCount(), 13);
    EXPECT_TRUE(list().IsSelected(1)); // the marks stay

    // No song selected: the empty header stays at the end until the next pruning.
    Select({0});
    Playlist_(13);
    EXPECT_EQ(list().EntryCount(), 14);
    EXPECT_EQ(list().Kind(13), HeaderEntry);
}

TEST_F(CopyTest, CropKeepsOnlyTheSelectedSongsUnderOneHeader) {
    Select({2});
    Playlist_(14); // one row: nothing happens
    EXPECT_EQ(list().EntryCount(), 8);

    p().play.SongPath = "/m/sub/d.mod";
    list().CurrentEntry = 5;
    Queue(7);
    Select({0, 2, 3, 5, 7});
    Playlist_(14);
    EXPECT_EQ(Texts(), (QStringList{"» Playlist", "    b.mp3", "    d.mod", "    e.mp3"}));
    EXPECT_EQ(list().EntryRecord(2), Playlist::MakeRecord(ModuleSong, false, "/m/sub/d.mod"));
    EXPECT_EQ(list().rowCount(), 4);
    // The current and queued songs are found again; the current one is marked.
    EXPECT_EQ(list().CurrentEntry, 2);
    EXPECT_EQ(list().NextEntry, 3);
    EXPECT_EQ(list().SelectedRows(), std::vector<int>{2});
}

TEST_F(CopyTest, CropKeepsASelectedSongInTheFirstRow) {
    player = std::make_unique<Player>(clock, view);
    AddEntry(StreamSong, "/x/first.mp3", "first.mp3");
    AddEntry(StreamSong, "/x/second.mp3", "second.mp3");
    Select({0, 1});
    Playlist_(14);
    EXPECT_EQ(Texts(), (QStringList{"» Playlist", "    first.mp3", "    second.mp3"}));
}

TEST_F(CopyTest, ClipboardTextsOfTitlesAndFileNames) {
    Select({1, 2, 5});
    Playlist_(16);
    EXPECT_EQ(view.Clipboard, "\r\na.mp3\r\nb.mp3\r\nd.mod\r\n\r\n");
    Playlist_(17);
    EXPECT_EQ(view.Clipboard, "\r\n/m/a.mp3\r\n/m/b.mp3\r\n/m/sub/d.mod\r\n\r\n");
    EXPECT_FALSE(p().guards.Working);

    // Only headers selected: their folders.
    Select({3, 6});
    Playlist_(16);
    EXPECT_EQ(view.Clipboard, "\r\nsub\r\nn\r\n\r\n");
    Playlist_(17);
    EXPECT_EQ(view.Clipboard, "\r\n/m/sub\r\n/n\r\n\r\n");

    // Nothing to copy: the clipboard is left alone.
    const int writes = view.ClipboardWrites;
    list().Selection().clearSelection();
    Playlist_(16);
    EXPECT_EQ(view.ClipboardWrites, writes);
}

TEST_F(CopyTest, CurrentSongItems) {
    p().play.SongPath = "/m/sub/c.mp3";
    p().playlistMenu.mUMenu_Click(0);
    EXPECT_EQ(view.Clipboard, "c.mp3");
    p().playlistMenu.mUMenu_Click(1);
    EXPECT_EQ(view.Clipboard, "/m/sub/c.mp3");
    p().playlistMenu.mUMenu_Click(5);
    EXPECT_EQ(view.FileManagerShown, QStringList{"/m/sub/c.mp3"});
    // No current song: nothing.
    p().play.SongPath = "/elsewhere.mp3";
    p().playlistMenu.mUMenu_Click(1);
    EXPECT_EQ(view.Clipboard, "/m/sub/c.mp3");
}

TEST_F(CopyTest, OpenInFileManagerShowsTheOneSelectedRowOrInKioskModeThePreviousTracks) {
    Select({4});
    Playlist_(21);
    EXPECT_EQ(view.FileManagerShown, QStringList{"/m/sub/c.mp3"});
    Select({4, 5});
    Playlist_(21);
    EXPECT_EQ(view.FileManagerShown.size(), 1);
    list().Append(Playlist::MakeRecord(CdTrack, false, "D:/Track01.cda"), "    CD Audio Track 01");
    Select({8});
    Playlist_(21); // a CD track has no place in the file system
    EXPECT_EQ(view.FileManagerShown.size(), 1);

    p().switches.Locked = true;
    Select({4});
    Playlist_(21);
    EXPECT_EQ(view.FileManagerShown.size(), 1);
    EXPECT_TRUE(p().window.Get(Control::eDropDown, HistoryList).Visible);
}
