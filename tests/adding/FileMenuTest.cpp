// The file menu with scripted dialogs: adding files and folders, the playlists beside the player,
// new, clear, save as, and the guards.
#include "base/TextTable.h"
#include "playlist/AddFilesFilter.h"
#include "support/PlayerFixture.h"

#include <QDir>
#include <QFile>

// Drives the file menu through scripted dialogs and checks the playlist, the load submenu and the
// guards afterwards. A test puts its answers into the fake view, clicks an item by index, and then
// reads the entries, the recorded dialogs and the window state. The constructor points the player
// at a temporary folder, so files that a test creates there are what the menu finds. One test also
// clicks from inside a running folder scan, through the clock's event hook.
class FileMenuTest : public PlayerFixture {
protected:
    FileMenuTest() {
        // BasePath ends in a dot because extensions are appended to it: "velloria." plus "m3u"
        // gives the default playlist's name.
        Switches& s = p().switches;
        s.AppFolder = dir.path() + u'/';
        s.BasePath = dir.filePath(QStringLiteral("velloria."));
    }
    void Click(int index) { p().fileMenu.mFMenu_Click(index); }
    QStringList Texts() const {
        QStringList texts;
        for (int i = 0; i < player->playlist.EntryCount(); ++i)
            texts << player->playlist.EntryText(i);
        return texts;
    }
    // Item 0 rereads the folder and playlists start at item 2, so PlaylistNames[i] belongs to
    // Load(i + 2).
    const MenuItemState& Load(int index) { return p().window.Menu(QStringLiteral("mFPLoad"), index); }
};

TEST_F(FileMenuTest, AddFilesPutsTheChosenFilesUnderAHeaderOfTheirFolder) {
    p().settings.DisabledFiles = QStringLiteral("0000010");
    // The names are deliberately unsorted and include a text file: chosen files keep the dialog's
    // order, and unsupported ones are dropped.
    view.OpenFilesAnswer = {"/music/album/b.mp3", "/music/album/Track05.cda", "/music/album/notes.txt",
                            "/music/album/a.mod"};
    Click(0);
    ASSERT_EQ(view.FileDialogs.size(), 1u);
    const FakeView::FileDialog& asked = view.FileDialogs[0];
    EXPECT_EQ(asked.kind, "open multiple");
    EXPECT_EQ(asked.title, Text(34));
    EXPECT_EQ(asked.filters, AddFilesFilter(QStringLiteral("0000010")));
    EXPECT_EQ(asked.initialDir, "");

    EXPECT_EQ(Texts(), (QStringList{"» /music/album", "    b.mp3", "    CD Audio Track 05", "    a.mod"}));
    const Playlist& list = p().playlist;
    // This header shows its folder in the text but carries an empty path, unlike the headers of a
    // directory scan, which store theirs.
    EXPECT_EQ(list.EntryRecord(0), Playlist::MakeRecord(HeaderEntry, false, QString()));
    EXPECT_EQ(list.EntryRecord(1), Playlist::MakeRecord(StreamSong, false, "/music/album/b.mp3"));
    EXPECT_EQ(list.EntryRecord(2), Playlist::MakeRecord(CdTrack, false, "/music/album/Track05.cda"));
    EXPECT_EQ(list.rowCount(), 4);
    EXPECT_EQ(p().fileMenu.LastDir, "/music/album");

    // The next dialog opens where the last one left off; a cancelled one adds nothing.
    Click(0);
    EXPECT_EQ(view.FileDialogs.back().initialDir, "/music/album");
    EXPECT_EQ(list.EntryCount(), 4);
}

TEST_F(FileMenuTest, AddFilesAsksNothingWhenEveryTypeIsDisabledAndNothingWhileWorking) {
    p().settings.DisabledFiles = QStringLiteral("11111111");
    Click(0);
    EXPECT_TRUE(view.FileDialogs.empty());
    // Some types are enabled again, so the missing dialogs below can only be due to the Working
    // guard.
    p().settings.DisabledFiles = QStringLiteral("0000011");
    p().guards.Working = true;
    Click(0);
    Click(1);
    Click(13);
    EXPECT_TRUE(view.FileDialogs.empty());
    EXPECT_TRUE(view.FolderDialogs.isEmpty());
}

TEST_F(FileMenuTest, AddDirectoryScansTheChosenFolder) {
    const QString music = dir.filePath(QStringLiteral("music"));
    QDir().mkpath(music + "/cd1");
    // QFile does not create folders, hence the mkpath above. The temporary object closes at the
    // end of the statement and leaves an empty file.
    QFile(music + "/cd1/one.ogg").open(QIODevice::WriteOnly);
    QFile(music + "/top.wav").open(QIODevice::WriteOnly);
    // The trailing slash is part of the test: the header expected below shows the folder without
    // it.
    view.FolderAnswer = music + u'/';
    Click(1);
    EXPECT_EQ(view.FolderDialogs, QStringList{Text(35)});
    // Each level indents by two spaces, and songs stand four further in than their header: cd1 at
    // level 1 gets two, its song six.
    EXPECT_EQ(Texts(), (QStringList{"» " + music, "    top.wav", "  » cd1", "      one.ogg"}));
    EXPECT_EQ(p().playlist.rowCount(), 4);
    EXPECT_FALSE(p().guards.Working);
    // AddDirectory leaves Refreshing set for its caller, so the menu command has to clear it once
    // the scan is done.
    EXPECT_FALSE(p().guards.Refreshing);
    // No longer refreshing: automatic playback started the first song.
    EXPECT_TRUE(p().play.Playing);
    EXPECT_EQ(p().window.Caption, "top.wav");
    // Cancelled: nothing, and the guard is released.
    Click(1);
    EXPECT_EQ(p().playlist.EntryCount(), 4);
    EXPECT_FALSE(p().guards.Working);
}

TEST_F(FileMenuTest, ListPlaylistsShowsThePlaylistsBesideThePlayerButNotItsOwn) {
    for (const char* name : {"velloria.m3u", "b.m3u", "A.M3U", "R&B.m3u", "notes.txt"})
        QFile(dir.filePath(QLatin1String(name))).open(QIODevice::WriteOnly);
    // A folder whose name ends like a playlist must not be listed.
    QDir(dir.path()).mkdir(QStringLiteral("folder.m3u"));
    p().fileMenu.ListPlaylists();
    EXPECT_EQ(p().fileMenu.PlaylistNames, (QStringList{"A.M3U", "b.m3u", "R&B.m3u"}));
    EXPECT_TRUE(Load(1).Visible);
    EXPECT_EQ(Load(2).Caption, "&A.M3U");
    // A leading "&" marks the access key, so an "&" inside the name is doubled to be shown
    // literally. PlaylistNames keeps the plain name, which is needed to open the file.
    EXPECT_EQ(Load(4).Caption, "&R&&B.m3u");
    EXPECT_TRUE(Load(4).Visible);

    QFile::remove(dir.filePath(QStringLiteral("b.m3u")));
    QFile::remove(dir.filePath(QStringLiteral("R&B.m3u")));
    p().fileMenu.mFPLoad_Click(0); // "Refresh playlists"
    EXPECT_EQ(p().fileMenu.PlaylistNames, QStringList{"A.M3U"});
    EXPECT_TRUE(Load(2).Visible);
    // Going from three playlists to one must hide the items left over from the longer list.
    EXPECT_FALSE(Load(3).Visible);
    EXPECT_FALSE(Load(4).Visible);

    QFile::remove(dir.filePath(QStringLiteral("A.M3U")));
    p().fileMenu.ListPlaylists();
    EXPECT_FALSE(Load(1).Visible);
    EXPECT_FALSE(Load(2).Visible);
}

TEST_F(FileMenuTest, NewAndClearEmptyThePlaylistAndTheQueue) {
    AddEntry(HeaderEntry, "/m", "» /m");
    AddEntry(StreamSong, "/m/a.mp3", "    a.mp3");
    p().playlist.NextPath = "/m/a.mp3";
    p().playlist.NextEntry = 1;
    // Highlights the queue label first, so that finding it plain after the clear proves something.
    p().UpdateDisplay(DisplayUpdate::QueueSet);
    // RefreshDir and RefreshSubdirs are parallel lists: one flag for each folder, at the same
    // index.
    p().autoRefresh.RefreshDir = {"/m"};
    p().autoRefresh.RefreshSubdirs = {true};
    p().autoRefresher.ShowAutoRefreshItems();
    p().playlistFile.PlaylistFileName = "/elsewhere/list.m3u";

    Click(13); // clear: the autorefresh folders and the playlist file stay
    EXPECT_EQ(p().playlist.EntryCount(), 0);
    EXPECT_TRUE(p().playlist.NextPath.isEmpty());
    EXPECT_FALSE(p().window.Get(Control::eLabel, NextLabel).Highlighted);
    EXPECT_EQ(p().AutoRefreshDirCount(), 1);
    EXPECT_EQ(p().playlistFile.PlaylistFileName, "/elsewhere/list.m3u");

    Click(6); // new: the autorefresh folders go and the default playlist becomes the file
    EXPECT_EQ(p().AutoRefreshDirCount(), 0);
    EXPECT_FALSE(p().window.Menu(QStringLiteral("mTMenu"), 0).Visible);
    EXPECT_FALSE(p().window.Menu(QStringLiteral("mIMenu"), 15).Visible);
    EXPECT_EQ(p().playlistFile.PlaylistFileName, dir.filePath(QStringLiteral("velloria.m3u")));
    EXPECT_FALSE(p().window.Get(Control::eLabel, DirectoryLabel).Enabled);
}

TEST_F(FileMenuTest, SaveAsAddsTheExtensionAndListsPlaylistsSavedBesideThePlayer) {
    view.SaveFileAnswer = dir.filePath(QStringLiteral("party"));
    Click(11);
    ASSERT_EQ(view.FileDialogs.size(), 1u);
    EXPECT_EQ(view.FileDialogs[0].kind, "save");
    EXPECT_EQ(view.FileDialogs[0].title, Text(33));
    EXPECT_EQ(view.FileDialogs[0].filters, (std::vector<PlayerView::FileFilter>{{Text(10), "*.m3u"}}));
    EXPECT_EQ(p().playlistFile.PlaylistFileName, dir.filePath(QStringLiteral("party.m3u")));

    // A name that is a folder is refused.
    QDir(dir.path()).mkdir(QStringLiteral("taken.m3u"));
    view.SaveFileAnswer = dir.filePath(QStringLiteral("taken.m3u"));
    Click(11);
    // A refused save must also leave the current file name alone, or later saves would aim at the
    // folder.
    EXPECT_EQ(p().playlistFile.PlaylistFileName, dir.filePath(QStringLiteral("party.m3u")));
}

TEST_F(FileMenuTest, LoadAndAddPlaylistTakeOnlyPlaylists) {
    p().playlistFile.PlaylistFileName = "/lists/current.m3u";
    AddEntry(HeaderEntry, "/m", "» /m");
    AddEntry(StreamSong, "/m/a.mp3", "    a.mp3");
    view.OpenFilesAnswer = {"/music/a.mp3"};
    Click(7);
    ASSERT_EQ(view.FileDialogs.size(), 1u);
    EXPECT_EQ(view.FileDialogs[0].kind, "open");
    EXPECT_EQ(view.FileDialogs[0].title, Text(32));
    EXPECT_EQ(view.FileDialogs[0].initialDir, "/lists");
    EXPECT_EQ(p().playlist.EntryCount(), 2); // not a playlist: nothing happens

    // This file is never created here, so once the old entries are gone nothing takes their place.
    view.OpenFilesAnswer = {dir.filePath(QStringLiteral("other.m3u"))};
    Click(7); // load replaces the playlist
    EXPECT_EQ(p().playlist.EntryCount(), 0);
    EXPECT_FALSE(p().guards.Refreshing);
    Click(2); // add: no initial folder
    EXPECT_EQ(view.FileDialogs.back().initialDir, "");
}

TEST_F(FileMenuTest, LoadingWhileAFolderScanRunsDoesNothing) {
    // The user picks Load, Reload or Add playlist (or a playlist of the load submenu) while "Add
    // directory" still reads its tree: the playlist and the default playlist on disk stay as they were.
    const QString music = dir.filePath(QStringLiteral("music"));
    for (int d = 0; d < 10; ++d) {
        QDir().mkpath(QStringLiteral("%1/d%2").arg(music).arg(d));
        for (int s = 0; s < 10; ++s)
            QFile(QStringLiteral("%1/d%2/%3.mp3").arg(music).arg(d).arg(s)).open(QIODevice::WriteOnly);
    }
    const QString other = dir.filePath(QStringLiteral("other.m3u"));
    QFile list(other);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The song lies outside the scanned tree, so loading or adding this list would change the
    // entry count checked below.
    list.write("/elsewhere/x.mp3\r\n");
    list.close();
    const QString defaultList = dir.filePath(QStringLiteral("velloria.m3u"));
    p().playlistFile.PlaylistFileName = other;
    p().fileMenu.ListPlaylists();
    ASSERT_EQ(p().fileMenu.PlaylistNames, QStringList{"other.m3u"});

    // Positive numbers are file menu items (load, reload, add playlist); a negative one stands for
    // that item of the load submenu, so -2 picks the first listed playlist.
    for (int item : {7, 9, 2, -2}) {
        SCOPED_TRACE(item);
        // Emptied for each round, so that any save over the default playlist shows up as a size
        // above zero.
        QFile(defaultList).open(QIODevice::WriteOnly | QIODevice::Truncate);
        // A new player starts without the fixture's paths, so the switches, the file name and the
        // submenu are set up again.
        FreshPlayer();
        p().switches.AppFolder = dir.path() + u'/';
        p().switches.BasePath = dir.filePath(QStringLiteral("velloria."));
        p().playlistFile.PlaylistFileName = other;
        p().fileMenu.ListPlaylists();
        bool clicked = false;
        // Runs whenever the scan lets events through, which is when a real click could arrive. The
        // flag is set before clicking, so events handled during the click cannot trigger a second
        // one.
        clock.OnDoEvents = [&] {
            if (clicked || p().playlist.EntryCount() < 30) return;
            clicked = true;
            EXPECT_TRUE(p().guards.Working); // the scan is half way
            view.OpenFilesAnswer = {other};
            if (item < 0)
                p().fileMenu.mFPLoad_Click(-item);
            else
                Click(item);
        };
        view.FolderAnswer = music;
        Click(1);
        // The hook refers to variables of this round, so it is removed before the assertion below
        // can leave the function.
        clock.OnDoEvents = nullptr;
        ASSERT_TRUE(clicked);
        // One top header plus ten folders of a header and ten songs: 1 + 10 * 11 = 111. Folder d's
        // header is entry 1 + 11d, so song 9 of d9 is entry 100 + 1 + 9 = 110.
        EXPECT_EQ(p().playlist.EntryCount(), 1 + 10 * 11);
        EXPECT_EQ(p().playlist.Path(110), music + "/d9/9.mp3");
        QFile saved(defaultList);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.size(), 0) << "nothing was saved over the default playlist";
    }
}

TEST_F(FileMenuTest, TheLoadSubmenuListsAndLoadsThePlaylistsBesideTheDefaultPlaylist) {
    // The settings live apart from the executable (the XDG fallback): "Save playlist as" puts the
    // user's playlists there, so that is where the submenu looks.
    const QString config = dir.filePath(QStringLiteral("config"));
    QDir().mkpath(config);
    p().switches.BasePath = config + QStringLiteral("/velloria.");
    // AppFolder still names the outer folder, so this playlist would be listed if the submenu
    // looked beside the program.
    QFile(dir.filePath(QStringLiteral("beside the program.m3u"))).open(QIODevice::WriteOnly);
    QFile(config + "/velloria.m3u").open(QIODevice::WriteOnly);
    view.SaveFileAnswer = config + "/party";
    // The song does not exist on disk; with removal on, loading the saved list could drop it.
    p().settings.RemoveMissingSongs = false;
    AddEntry(HeaderEntry, "", "» Playlist");
    AddEntry(StreamSong, "/m/a.mp3", "    a.mp3");
    Click(11);
    EXPECT_EQ(p().fileMenu.PlaylistNames, QStringList{"party.m3u"});
    EXPECT_EQ(Load(2).Caption, "&party.m3u");

    // Cleared first, so the two entries found below must come from the file.
    Click(13);
    p().fileMenu.mFPLoad_Click(2);
    ASSERT_EQ(p().playlist.EntryCount(), 2);
    EXPECT_EQ(p().playlist.Path(1), "/m/a.mp3");
    EXPECT_EQ(p().playlistFile.PlaylistFileName, config + "/party.m3u");

    // A listed playlist that is gone by now leaves the playlist in hand.
    ASSERT_TRUE(QFile::remove(config + "/party.m3u"));
    // The submenu has not been reread since the file was removed, so item 2 still names it.
    p().fileMenu.mFPLoad_Click(2);
    EXPECT_EQ(p().playlist.EntryCount(), 2);
    EXPECT_EQ(p().playlist.rowCount(), 2);
}
