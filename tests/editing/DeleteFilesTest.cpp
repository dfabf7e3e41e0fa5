// "Remove and delete file(s)": entries of the selected songs' files leave the playlist and, after
// the confirmation, the files go to the trash of a data folder made for the test.
#include "base/TextTable.h"
#include "support/PlayerFixture.h"

#include <QDir>
#include <QFile>

// Runs the delete items of the playlist menu (19) and of the current song's menu (3) on real
// files, then checks both the playlist and the disk. The constructor points XDG_DATA_HOME into the
// temporary folder before a test deletes anything, so the trash can be inspected there. It fills
// seven rows: 0 header, 1 a, 2 b, 3 c, 4 header, 5 b again, 6 d; the tests select by these
// numbers. The fixture's view records questions and messages, and its answer is yes unless a test
// changes it.
class DeleteFilesTest : public PlayerFixture {
protected:
    DeleteFilesTest() {
        dataHome = dir.filePath(QStringLiteral("data-home"));
        previousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit()); // not there yet: the trash makes it
        music = dir.filePath(QStringLiteral("music"));
        QDir().mkpath(music);
        for (const char* name : {"a.mp3", "b.ogg", "c.wav", "d.mp3"}) {
            QFile file(music + u'/' + QLatin1String(name));
            file.open(QIODevice::WriteOnly);
            file.write(name);
        }
        AddEntry(HeaderEntry, music, "» " + music);
        AddEntry(StreamSong, music + "/a.mp3", "    a.mp3");
        AddEntry(StreamSong, music + "/b.ogg", "    b.ogg");
        AddEntry(StreamSong, music + "/c.wav", "    c.wav");
        AddEntry(HeaderEntry, QString(), "» Playlist");
        AddEntry(StreamSong, music + "/b.ogg", "    b.ogg"); // the same file twice
        AddEntry(StreamSong, music + "/d.mp3", "    d.mp3");
        // With this setting off the menu item does nothing, as a test below shows.
        p().settings.DeleteFiles = true;
    }
    // The environment belongs to the whole process, so tests that run later would otherwise
    // inherit a data folder that is gone.
    ~DeleteFilesTest() override { qputenv("XDG_DATA_HOME", previousDataHome); }
    // Replaces the old selection, then adds the rows one by one in the order given; the last one
    // named also ends up as the current index.
    void Select(std::initializer_list<int> rows) {
        p().playlist.Selection().clearSelection();
        for (int row : rows)
            p().playlist.Selection().setCurrentIndex(p().playlist.index(row), QItemSelectionModel::Select);
    }
    QStringList Texts() {
        QStringList texts;
        for (int i = 0; i < p().playlist.EntryCount(); ++i)
            texts << p().playlist.EntryText(i);
        return texts;
    }
    bool InMusic(const char* name) { return QFile::exists(music + u'/' + QLatin1String(name)); }
    bool InTrash(const char* name) { return QFile::exists(dataHome + "/Trash/files/" + QLatin1String(name)); }

    QString dataHome, music;
    QByteArray previousDataHome;
};

TEST_F(DeleteFilesTest, SelectedSongsLeaveThePlaylistAndTheirFilesGoToTheTrash) {
    Playlist& list = p().playlist;
    list.CurrentEntry = 6; // d.mp3, after the removed entries
    list.NextEntry = 3;    // c.wav stays queued
    list.NextPath = music + "/c.wav";
    // Row 5 names the same file as row 2, so rows 1, 2 and 5 all leave. The selected header in row
    // 0 stays, with c.wav still under it.
    Select({0, 2, 1});
    p().playlistMenu.mPMenu_Click(19);

    // The question counts files, not entries: three rows go, but b.ogg counts once.
    EXPECT_EQ(view.Confirmations, QStringList{Text(72, "2")});
    EXPECT_EQ(Texts(), (QStringList{"» " + music, "    c.wav", "» Playlist", "    d.mp3"}));
    EXPECT_EQ(list.rowCount(), 4);
    // Each index drops by the number of removed rows before it: 6 loses three and becomes 3, while
    // the queued 3 loses two and becomes 1.
    EXPECT_EQ(list.CurrentEntry, 3);
    EXPECT_EQ(list.NextEntry, 1);
    EXPECT_EQ(list.NextPath, music + "/c.wav");
    EXPECT_FALSE(InMusic("a.mp3"));
    EXPECT_FALSE(InMusic("b.ogg"));
    EXPECT_TRUE(InTrash("a.mp3"));
    EXPECT_TRUE(InTrash("b.ogg"));
    EXPECT_TRUE(InMusic("c.wav"));
    EXPECT_TRUE(view.Messages.isEmpty());
    EXPECT_FALSE(p().guards.Working);
    EXPECT_FALSE(p().guards.Busy);
    EXPECT_TRUE(p().guards.EndWatch);
}

TEST_F(DeleteFilesTest, DecliningKeepsTheFilesButTheEntriesAreGone) {
    view.ConfirmAnswer = false;
    Select({6});
    p().playlistMenu.mPMenu_Click(19);
    // The answer decides only about the file; row 6 is gone either way.
    EXPECT_EQ(p().playlist.EntryCount(), 6);
    EXPECT_TRUE(InMusic("d.mp3"));
    EXPECT_FALSE(InTrash("d.mp3"));
}

TEST_F(DeleteFilesTest, TheQueuedSongDeletedClearsTheQueueAndTheCurrentSongStops) {
    Playlist& list = p().playlist;
    p().play.Playing = true;
    p().play.Paused = true;
    p().play.SongPath = music + "/b.ogg";
    // The playing entry is row 2 while row 5 gets selected. Both name b.ogg, so the song has to
    // stop although its own row was not picked.
    list.CurrentEntry = 2;
    list.NextEntry = 6;
    list.NextPath = music + "/d.mp3";
    p().UpdateDisplay(DisplayUpdate::QueueSet);
    Select({5, 6});
    p().playlistMenu.mPMenu_Click(19);
    EXPECT_TRUE(list.NextPath.isEmpty());
    EXPECT_FALSE(p().window.Get(Control::eLabel, NextLabel).Highlighted);
    EXPECT_FALSE(p().play.Playing); // a paused song ends without fading and play mode goes off
    // Rows 2, 5 and 6 leave, and the second header goes too because no song is left under it.
    EXPECT_EQ(Texts(), (QStringList{"» " + music, "    a.mp3", "    c.wav"}));
    EXPECT_TRUE(InTrash("b.ogg"));
    EXPECT_TRUE(InTrash("d.mp3"));
}

TEST_F(DeleteFilesTest, NothingWithoutDeleteFilesOrWithoutSongs) {
    p().settings.DeleteFiles = false;
    Select({1});
    p().playlistMenu.mPMenu_Click(19);
    EXPECT_EQ(p().playlist.EntryCount(), 7);
    EXPECT_TRUE(view.Confirmations.isEmpty());

    p().settings.DeleteFiles = true;
    Select({0, 4}); // headers only
    p().playlistMenu.mPMenu_Click(19);
    EXPECT_EQ(p().playlist.EntryCount(), 7);
    EXPECT_TRUE(view.Confirmations.isEmpty());
    // The early way out must also leave the guards at rest, or later actions would find the player
    // busy.
    EXPECT_FALSE(p().guards.Busy);
    EXPECT_TRUE(p().guards.EndWatch);
}

TEST_F(DeleteFilesTest, AFileThatCannotBeMovedIsReported) {
    QFile::remove(dataHome);
    QDir().mkpath(dir.path());
    QFile blocker(dataHome); // a file where the data folder should be: no trash can be made
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Select({3});
    p().playlistMenu.mPMenu_Click(19);
    EXPECT_TRUE(InMusic("c.wav"));
    ASSERT_EQ(view.Messages.size(), 1);
    EXPECT_TRUE(view.Messages[0].startsWith(Text(73)));
    EXPECT_TRUE(view.Messages[0].contains(music + "/c.wav"));
    // A trash folder that came out as an empty path would turn into the relative folders files and
    // info, so the working directory is checked for strays.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("files/c.wav"))));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("info/c.wav.trashinfo"))));
}

// Nothing is selected here; the song to delete comes from SongPath. Its file is listed once, so
// seven entries become six.
TEST_F(DeleteFilesTest, TheCurrentSongSubmenuDeletesThePlayingSong) {
    p().play.SongPath = music + "/a.mp3";
    p().playlistMenu.mUMenu_Click(3);
    EXPECT_EQ(p().playlist.EntryCount(), 6);
    EXPECT_TRUE(InTrash("a.mp3"));
}
