// Songs and folders named on the command line join the default playlist the way a drop adds them,
// and the first of them plays; a playlist named alone is still the playlist to load.
#include "base/FileName.h"
#include "base/TextTable.h"
#include "core/FileArguments.h"
#include "core/FileHandOff.h"
#include "playlist/FileUris.h"
#include "support/PlayerFixture.h"

#include <QDir>
#include <QFile>

namespace {

using namespace CommandLineRules;

class ArgumentsTest : public PlayerFixture {
protected:
    ArgumentsTest() {
        for (const char* file : {"music/a/one.mp3", "music/a/two.ogg", "music/b/three.wav", "old/old.mp3"}) {
            QDir().mkpath(QFileInfo(AppPath(QLatin1String(file))).absolutePath());
            QFile(AppPath(QLatin1String(file))).open(QIODevice::WriteOnly);
        }
        // The default playlist, whose last song would play first without the named ones.
        const QByteArray old = AppPath("old").toUtf8();
        WriteFile("velloria.m3u", "#Velloro M3U 0.93\r\n#iLastSong=1," + old + "/old.mp3\r\n#1\xc2\xbb " +
                                      old + "\r\n#" + old + "\r\n#3,2\r\n" + old + "/old.mp3\r\n");
    }
    QStringList Texts() const {
        QStringList texts;
        for (int i = 0; i < player->playlist.EntryCount(); ++i)
            texts << player->playlist.EntryText(i);
        return texts;
    }
    QString SongPlaying() const { return player->play.Playing ? player->play.SongPath : QString(); }
};

TEST_F(ArgumentsTest, AFolderJoinsTheDefaultPlaylistAndItsFirstSongPlays) {
    ASSERT_TRUE(Start({QStringLiteral("/visible"), AppPath("music/a/")}));
    EXPECT_EQ(Texts(), (QStringList{"» " + AppPath("old"), "    old.mp3", "» " + AppPath("music/a"),
                                    "    one.mp3", "    two.ogg"}));
    EXPECT_EQ(p().playlistFile.PlaylistFileName, AppPath("velloria.m3u"));
    EXPECT_EQ(SongPlaying(), AppPath("music/a/one.mp3"));
}

TEST_F(ArgumentsTest, SongsGoBelowTheFirstSongsFolderInTheirOrder) {
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(AppPath("music")));
    const bool started =
        Start({"b/three.wav", QString::fromLatin1(UriListOf({AppPath("music/a/two.ogg")}).trimmed())});
    QDir::setCurrent(before);
    ASSERT_TRUE(started);
    EXPECT_EQ(Texts().mid(2), (QStringList{"» " + AppPath("music/b"), "    three.wav", "    two.ogg"}));
    EXPECT_EQ(p().playlist.Path(4), AppPath("music/a/two.ogg"));
    EXPECT_EQ(SongPlaying(), AppPath("music/b/three.wav"));
}

TEST_F(ArgumentsTest, APlaylistAloneIsStillThePlaylistToLoad) {
    const QString list = WriteFile("list.m3u", (AppPath("music/a/two.ogg") + "\r\n").toUtf8());
    ASSERT_TRUE(Start({list}));
    EXPECT_EQ(Texts(), (QStringList{"» " + Text(31), "    two.ogg"}));
    EXPECT_EQ(p().playlistFile.PlaylistFileName, list);
}

// What another program hands to the running player (a second start with songs, the media-player
// interface): taken as the command line's songs are, but only by a player that takes drops and
// commands from other programs and is free to add them.
TEST_F(ArgumentsTest, HandedSongsJoinTheRunningPlayerAndTheFirstPlaysUnlessThePlayerDeclines) {
    const QString list = WriteFile("list.m3u", (AppPath("music/a/two.ogg") + "\r\n").toUtf8());
    const QString three = AppPath("music/b/three.wav");
    const QString threeUri = QString::fromLatin1(UriListOf({three}).trimmed());
    struct Case {
        const char* what;
        QStringList switches;
        QStringList names;
        bool working;
        FilesAnswer answer;
    } cases[] = {
        {"songs and a URI", {}, {three, "file://" + AppPath("music/a/two.ogg")}, false, FilesAnswer::Taken},
        {"a folder", {}, {AppPath("music/a")}, false, FilesAnswer::Taken},
        {"a relative name", {}, {"music/b/three.wav"}, false, FilesAnswer::NotSongs},
        {"a name of nothing", {}, {AppPath("music/b/gone.wav")}, false, FilesAnswer::NotSongs},
        {"a kiosk player", {"/KIOSK"}, {threeUri}, false, FilesAnswer::Refused},
        {"a player deaf to other programs", {"/NOMSG"}, {three}, false, FilesAnswer::Refused},
        {"a working player", {}, {three}, true, FilesAnswer::Busy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshPlayer();
        ASSERT_TRUE(Start(c.switches + QStringList{"/visible"}));
        const QStringList before = Texts();
        const QString playing = SongPlaying();
        p().guards.Working = c.working;
        EXPECT_EQ(TakeHandedFiles(p(), c.names), c.answer);
        p().guards.Working = false;
        if (c.answer != FilesAnswer::Taken) {
            EXPECT_EQ(Texts(), before);
            EXPECT_EQ(SongPlaying(), playing);
            continue;
        }
        // The named songs follow the playlist as it was, below the first one's folder, and the
        // first of them plays.
        EXPECT_EQ(Texts().mid(0, before.size()), before);
        const QString first =
            c.names.front().startsWith(AppPath("music/a")) ? AppPath("music/a/one.mp3") : three;
        EXPECT_EQ(SongPlaying(), first);
        EXPECT_EQ(p().playlist.Path(p().playlist.CurrentEntry), first);
        EXPECT_EQ(Texts().size(), before.size() + 3);
    }
}

TEST(FileArgumentsTest, SwitchesAreNoFilesAndRelativeNamesAreTakenInTheCurrentFolder) {
    const QString odd = DecodeFileName("caf\xe9.mp3");
    EXPECT_EQ(
        FileArguments({"/KIOSK", "-x", "/BASE=/srv/p", "a.mp3", "/m/b c.ogg", odd, "file:///m/%C3%A9.wav"},
                      "/home/me"),
        (QStringList{"/home/me/a.mp3", "/m/b c.ogg", "/home/me/" + odd, "/m/é.wav"}));
    // Handed names are absolute already: one in the root is no switch, a relative one names nothing.
    EXPECT_EQ(HandedFiles({"/a.mp3", "rel.mp3", "", "FILE:///m/%C3%A9.wav", "/KIOSK"}),
              (QStringList{"/a.mp3", "/m/é.wav", "/KIOSK"}));
    EXPECT_TRUE(AddsAsDrop({"/m/list.m3u", "/m/a.mid"}));
    EXPECT_TRUE(AddsAsDrop({QDir::tempPath()}));
    EXPECT_FALSE(AddsAsDrop({"/m/list.m3u"}));
    EXPECT_FALSE(AddsAsDrop({"/m/notes.txt"}));
    EXPECT_FALSE(AddsAsDrop({}));
}

} // namespace
