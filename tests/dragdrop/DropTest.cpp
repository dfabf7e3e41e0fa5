// Drag and drop on the logic: files and folders dropped on the playlist and on the strip labels,
// one playlist replacing the playlist, the popup after an asking drop, the guards, a drop of
// thousands of files, and entries dragged out of the playlist.
#include "base/FileName.h"
#include "base/TextTable.h"
#include "support/PlayerFixture.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <sys/stat.h>

namespace {

class DropTest : public PlayerFixture {
protected:
    DropTest() {
        p().switches.BasePath = AppPath(QStringLiteral("velloria."));
        music = AppPath(QStringLiteral("music"));
        for (const char* file :
             {"a/one.mp3", "a/two.ogg", "b/three.wav", "b/sub/four.mod", "notes.txt", "old.mp3"})
            Touch(QLatin1String(file));
        QDir().mkpath(M("b/sub/empty"));
        mkfifo(EncodeFileName(M("pipe.mp3")).constData(), 0600);
    }
    QString M(const QString& relative) const { return music + u'/' + relative; }
    void Touch(const QString& relative) const {
        QDir().mkpath(QFileInfo(M(relative)).absolutePath());
        QFile(M(relative)).open(QIODevice::WriteOnly);
    }
    QStringList Texts() const {
        QStringList texts;
        for (int i = 0; i < player->playlist.EntryCount(); ++i)
            texts << player->playlist.EntryText(i);
        return texts;
    }
    // A song that plays: header and song at entries 0 and 1.
    void PlayOldSong() {
        AddEntry(HeaderEntry, QString(), "» " + music);
        AddEntry(StreamSong, M("old.mp3"), "    old.mp3");
        p().playlist.CurrentEntry = 1;
        p().songControl.PlaySong();
        ASSERT_TRUE(p().play.Playing);
    }
    QString SongPlaying() const { return player->play.Playing ? player->play.SongPath : QString(); }

    QString music;
};

// --- what a drop adds -----------------------------------------------------------------------------------

struct DropCase {
    const char* name;
    QStringList dropped; // inside the music folder; "D:/..." as it is
    QStringList texts;   // "M" stands for the music folder
};

class DropAddsTest : public DropTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropAddsTest, Entries) {
    QStringList dropped;
    for (const QString& file : GetParam().dropped)
        dropped << (file.startsWith(QLatin1String("D:")) ? file : M(file));
    p().settings.AutoPlay = false;
    p().dragDrop.OLEDragDrop(dropped);
    QStringList expected;
    for (QString text : GetParam().texts)
        expected << text.replace(QLatin1String("M"), music);
    EXPECT_EQ(Texts(), expected);
    EXPECT_EQ(p().playlist.rowCount(), p().playlist.EntryCount());
    EXPECT_FALSE(p().guards.Working);
    EXPECT_FALSE(p().guards.Refreshing);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropAddsTest,
    ::testing::Values(
        // Files keep the order they were dropped in, below a header of the first file's folder.
        DropCase{
            "FilesOfTwoFolders", {"b/three.wav", "a/one.mp3"}, {"» M/b", "    three.wav", "    one.mp3"}},
        DropCase{"OneSong", {"a/two.ogg"}, {"» M/a", "    two.ogg"}},
        // One folder is a tree under its whole path; an empty subfolder leaves nothing.
        DropCase{"OneFolder", {"b/"}, {"» M/b", "    three.wav", "  » sub", "      four.mod"}},
        // Folders among files are trees one level down, named by their own name.
        DropCase{"FileAndFolder",
                 {"a/one.mp3", "b"},
                 {"» M/a", "    one.mp3", "  » b", "      three.wav", "    » sub", "        four.mod"}},
        // Other files, pipes and names with line breaks are no songs; the header goes again.
        DropCase{"NothingPlayable", {"notes.txt", "pipe.mp3", "a/line\nbreak.mp3", "missing"}, {}},
        DropCase{"CdTrack", {"D:/Track05.cda"}, {"» D:", "    CD Audio Track 05"}}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST_F(DropTest, DroppedSongsAreOrdinaryEntriesWithTheirWholePathAndStartPlayback) {
    p().dragDrop.OLEDragDrop({M("a/two.ogg"), M("b/sub/four.mod")});
    const Playlist& list = p().playlist;
    ASSERT_EQ(list.EntryCount(), 3);
    EXPECT_EQ(list.EntryRecord(0), Playlist::MakeRecord(HeaderEntry, false, QString()));
    EXPECT_EQ(list.EntryRecord(1), Playlist::MakeRecord(StreamSong, false, M("a/two.ogg")));
    EXPECT_EQ(list.EntryRecord(2), Playlist::MakeRecord(ModuleSong, false, M("b/sub/four.mod")));
    EXPECT_EQ(SongPlaying(), M("a/two.ogg"));
    EXPECT_TRUE(view.Popups.isEmpty());
}

TEST_F(DropTest, AFolderWhoseNameIsNotUtf8KeepsItsBytes) {
    const QByteArray folder = EncodeFileName(music) + "/caf\xe9";
    ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
    std::FILE* song = std::fopen(folder + "/song.mp3", "w");
    ASSERT_NE(song, nullptr);
    std::fclose(song);
    p().settings.AutoPlay = false;
    p().dragDrop.OLEDragDrop({DecodeFileName(folder)});
    ASSERT_EQ(Texts(), (QStringList{"» " + DecodeFileName(folder), "    song.mp3"}));
    EXPECT_EQ(EncodeFileName(p().playlist.Path(1)), folder + "/song.mp3");
}

TEST_F(DropTest, OnePlaylistReplacesThePlaylistAfterTheCurrentOneWasSaved) {
    AddEntry(HeaderEntry, QString(), "» " + music);
    AddEntry(StreamSong, M("old.mp3"), "    old.mp3");
    const QString list = WriteFile(QStringLiteral("list.m3u"), (M("a/one.mp3") + "\r\n").toUtf8());
    p().dragDrop.OLEDragDrop({list});
    EXPECT_EQ(Texts(), (QStringList{"» " + Text(31), "    one.mp3"}));
    EXPECT_EQ(p().playlistFile.PlaylistFileName, list);
    QFile saved(AppPath(QStringLiteral("velloria.m3u")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(M("old.mp3").toUtf8()));
    EXPECT_EQ(SongPlaying(), M("a/one.mp3"));

    // A playlist that cannot be read, or a pipe named like one, leaves the playlist as it is.
    const QStringList before = Texts();
    p().dragDrop.OLEDragDrop({AppPath(QStringLiteral("gone.m3u"))});
    mkfifo(EncodeFileName(AppPath(QStringLiteral("pipe.m3u"))).constData(), 0600);
    p().dragDrop.OLEDragDrop({AppPath(QStringLiteral("pipe.m3u"))});
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(p().playlistFile.PlaylistFileName, list);
}

TEST_F(DropTest, APlaylistDoesNotReplaceOneThatCouldNotBeSavedFirst) {
    AddEntry(StreamSong, M("old.mp3"), "    old.mp3");
    // The default playlist's place is taken by a folder: the playlist in hand cannot be kept.
    QDir().mkpath(AppPath(QStringLiteral("velloria.m3u")));
    const QString list = WriteFile(QStringLiteral("list.m3u"), (M("a/one.mp3") + "\r\n").toUtf8());
    p().dragDrop.OLEDragDrop({list});
    EXPECT_EQ(Texts(), QStringList{"    old.mp3"});
}

TEST_F(DropTest, DropsAreIgnoredWhileThePlayerWorksIsBusyOrDragsOut) {
    for (bool Guards::*flag : {&Guards::Working, &Guards::Busy}) {
        p().guards.*flag = true;
        p().dragDrop.OLEDragDrop({M("a/one.mp3")});
        p().dragDrop.eLabel_OLEDragDrop(1, {M("a/one.mp3")}, false);
        p().guards.*flag = false;
    }
    p().dragDrop.DragFromList = true;
    p().dragDrop.OLEDragDrop({M("a/one.mp3")});
    EXPECT_EQ(p().playlist.EntryCount(), 0);
    p().dragDrop.DragFromList = false;

    // A second drop while the first one adds (and lets events run) is dropped, not queued.
    bool tried = false;
    clock.OnDoEvents = [&] {
        if (tried || !p().guards.Working) return;
        tried = true;
        p().dragDrop.OLEDragDrop({M("a/two.ogg")});
    };
    p().dragDrop.OLEDragDrop({M("b")});
    EXPECT_TRUE(tried);
    EXPECT_FALSE(Texts().contains("    two.ogg"));
    EXPECT_TRUE(Texts().contains("    three.wav"));
}

TEST_F(DropTest, TenThousandFilesKeepTheWindowAnsweringAndShowHowFarTheDropGot) {
    constexpr int Count = 10000;
    QStringList dropped;
    for (int i = 0; i < Count; ++i)
        dropped << M(QStringLiteral("many/%1.mp3").arg(i, 5, 10, QChar(u'0')));
    QDir().mkpath(M("many"));
    for (const QString& file : dropped)
        QFile(file).open(QIODevice::WriteOnly);
    QStringList captions; // what the window showed whenever it could answer
    clock.OnDoEvents = [&] {
        if (captions.isEmpty() || captions.back() != p().window.Caption) captions << p().window.Caption;
    };
    p().settings.AutoPlay = false;
    p().dragDrop.OLEDragDrop(dropped);
    EXPECT_EQ(p().playlist.EntryCount(), Count + 1);
    // How far it got shows while it runs (at most four times a second).
    EXPECT_TRUE(std::any_of(captions.begin(), captions.end(), [](const QString& caption) {
        return caption.startsWith(Text(61) + u' ') && caption.endsWith(QStringLiteral("/10000")) &&
               caption.section(u' ', -1).section(u'/', 0, 0).toInt() > 0;
    })) << captions.join(u'|').toStdString();
    EXPECT_EQ(p().window.Caption, p().display.ShownCaption);
    EXPECT_FALSE(p().window.Caption.contains(u'/'));
}

// --- the popup after an asking drop ---------------------------------------------------------------------

struct PopupCase {
    int item;
    bool marks;      // the first song of the drop is selected; else the selection stays
    QString playing; // file name of the song that plays afterwards
    QString queued;  // file name queued afterwards
};

class DropPopupTest : public DropTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(DropPopupTest, ActsOnTheFirstSongOfTheDrop) {
    PlayOldSong();
    p().dragDrop.OLEDragOver(true);
    p().dragDrop.OLEDragDrop({M("a/two.ogg"), M("a/one.mp3")});
    ASSERT_EQ(view.Popups, QStringList{"mPP default 0"});
    const std::vector<int> before = p().playlist.SelectedRows();
    EXPECT_EQ(p().dragDrop.DropPosition, 2);
    p().menuCommands.Choose(QStringLiteral("mPPMenu"), GetParam().item);
    const PopupCase& c = GetParam();
    EXPECT_EQ(p().playlist.SelectedRows(), c.marks ? std::vector<int>{3} : before);
    EXPECT_EQ(SongPlaying(), M(c.playing));
    EXPECT_EQ(p().playlist.NextPath, c.queued.isEmpty() ? QString() : M(c.queued));
    EXPECT_EQ(Texts().size(), 5);
}

INSTANTIATE_TEST_SUITE_P(Items, DropPopupTest,
                         ::testing::Values(PopupCase{0, false, "old.mp3", ""},        // insert only
                                           PopupCase{1, true, "old.mp3", ""},         // mark
                                           PopupCase{3, true, "a/two.ogg", ""},       // play
                                           PopupCase{4, true, "a/two.ogg", ""},       // end song, play
                                           PopupCase{6, true, "old.mp3", "a/two.ogg"} // play next
                                           ),
                         [](const ::testing::TestParamInfo<PopupCase>& info) {
                             return "Item" + std::to_string(info.param.item);
                         });

TEST_F(DropTest, OnlyAnAskingDropThatAddedSongsOffersThePopup) {
    PlayOldSong();
    p().dragDrop.OLEDragOver(false);
    p().dragDrop.OLEDragDrop({M("a/one.mp3")});
    p().dragDrop.OLEDragOver(true);
    p().dragDrop.OLEDragDrop({M("notes.txt")});
    const QString list = WriteFile(QStringLiteral("list.m3u"), (M("a/one.mp3") + "\r\n").toUtf8());
    p().dragDrop.OLEDragDrop({list});
    EXPECT_TRUE(view.Popups.isEmpty());
    // A label drop never asks.
    p().dragDrop.eLabel_OLEDragDrop(2, {M("a/two.ogg")}, false);
    EXPECT_TRUE(view.Popups.isEmpty());
}

// --- drops on the strip labels ----------------------------------------------------------------------------

struct LabelCase {
    int label;
    QString playing; // afterwards
    QString queued;
};

class LabelDropTest : public DropTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(LabelDropTest, DroppedFilesPlayOrQueue) {
    PlayOldSong();
    p().dragDrop.eLabel_OLEDragDrop(GetParam().label, {M("b/three.wav"), M("a/two.ogg")}, false);
    EXPECT_EQ(Texts().mid(2), (QStringList{"» " + M("b"), "    three.wav", "    two.ogg"}));
    EXPECT_EQ(p().playlist.SelectedRows(), std::vector<int>{3});
    EXPECT_EQ(SongPlaying(), M(GetParam().playing));
    EXPECT_EQ(p().playlist.NextPath, GetParam().queued.isEmpty() ? QString() : M(GetParam().queued));
}

TEST_P(LabelDropTest, EntriesDraggedFromThePlaylistPlayOrQueueTheFocusRow) {
    PlayOldSong();
    AddEntry(HeaderEntry, QString(), "» " + M("b"));
    AddEntry(StreamSong, M("b/three.wav"), "    three.wav");
    p().playlist.SelectEntry(3, false);
    p().dragDrop.eLabel_OLEDragDrop(GetParam().label, {M("b/three.wav")}, true);
    EXPECT_EQ(p().playlist.EntryCount(), 4); // nothing added
    EXPECT_EQ(SongPlaying(), M(GetParam().playing));
    EXPECT_EQ(p().playlist.NextPath, GetParam().queued.isEmpty() ? QString() : M(GetParam().queued));
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelDropTest,
                         ::testing::Values(LabelCase{1, "b/three.wav", ""},        // play
                                           LabelCase{2, "old.mp3", ""},            // pause: only added
                                           LabelCase{3, "old.mp3", ""},            // stop: only added
                                           LabelCase{4, "old.mp3", "b/three.wav"}, // next: queued
                                           LabelCase{5, "b/three.wav", ""},        // end song: queued, ended
                                           LabelCase{9, "b/three.wav", ""}),       // title: play
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                             return "Label" + std::to_string(info.param.label);
                         });

TEST_F(DropTest, ADragFromThePlaylistOntoALabelNeedsASongInTheFocusRow) {
    PlayOldSong();
    p().playlist.Selection().clear();
    p().dragDrop.eLabel_OLEDragDrop(4, {}, true); // nothing selected
    p().playlist.SelectEntry(0, false);           // a header
    p().dragDrop.eLabel_OLEDragDrop(4, {}, true);
    EXPECT_TRUE(p().playlist.NextPath.isEmpty());
    EXPECT_EQ(SongPlaying(), M("old.mp3"));
}

TEST_F(DropTest, ADroppedPlaylistOnThePlayLabelPlaysItsFirstSong) {
    PlayOldSong();
    AddEntry(StreamSong, M("a/two.ogg"), "    two.ogg");
    AddEntry(StreamSong, M("b/three.wav"), "    three.wav");
    const QString list = WriteFile(QStringLiteral("list.m3u"),
                                   (M("a/one.mp3") + "\r\n" + M("b/sub/four.mod") + "\r\n").toUtf8());
    p().dragDrop.eLabel_OLEDragDrop(1, {list}, false);
    EXPECT_EQ(p().playlistFile.PlaylistFileName, list);
    EXPECT_EQ(SongPlaying(), M("a/one.mp3"));
}

// --- dragging out --------------------------------------------------------------------------------------

TEST_F(DropTest, DraggingOutCarriesTheSelectedSongsOrElseTheFoldersOfTheSelectedHeaders) {
    AddEntry(HeaderEntry, "/m", "» /m");                          // 0
    AddEntry(StreamSong, "/m/a.mp3", "    a.mp3");                // 1
    AddEntry(TextEntry, QString(), "    No results");             // 2
    AddEntry(HeaderEntry, QString(), "» Playlist");               // 3
    AddEntry(HeaderEntry, "D:", "» D:");                          // 4
    AddEntry(CdTrack, "D:/Track01.cda", "    CD Audio Track 01"); // 5
    Playlist& list = p().playlist;
    DragDrop& drag = p().dragDrop;
    struct Case {
        std::vector<int> selected;
        QStringList files;
    };
    const Case cases[] = {
        {{0, 1, 2, 5}, {"/m/a.mp3", "D:/Track01.cda"}}, // songs; the header and the text entry carry none
        {{0, 3, 4}, {"/m", "D:/"}},                     // headers only: their folders
        {{2}, {}},                                      // a text entry: found, but no file
        {{3}, {}},                                      // a group header has no folder
    };
    for (const Case& c : cases) {
        list.SelectEntry(c.selected.front(), false);
        for (int row : c.selected)
            list.Selection().select(list.index(row), QItemSelectionModel::Select);
        EXPECT_EQ(drag.lPlayList_OLEStartDrag(), c.files);
        EXPECT_TRUE(drag.DragFromList);
        EXPECT_FALSE(p().guards.Working);
        drag.lPlayList_OLECompleteDrag();
        EXPECT_FALSE(drag.DragFromList);
    }

    // A locked player, a busy or a working one starts no drag.
    for (bool* flag : {&p().switches.Locked, &p().guards.Busy, &p().guards.Working}) {
        *flag = true;
        EXPECT_TRUE(drag.lPlayList_OLEStartDrag().isEmpty());
        EXPECT_FALSE(drag.DragFromList);
        *flag = false;
    }
}

} // namespace
