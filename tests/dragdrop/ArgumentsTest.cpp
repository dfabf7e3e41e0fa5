// Songs and folders named on the command line join the default playlist the way a drop adds them,
// and the first of them plays; a playlist named alone is still the playlist to load.
#include "base/FileName.h"
#include "base/TextTable.h"
#include "core/FileArguments.h"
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

TEST(FileArgumentsTest, SwitchesAreNoFilesAndRelativeNamesAreTakenInTheCurrentFolder) {
    const QString odd = DecodeFileName("caf\xe9.mp3");
    EXPECT_EQ(
        FileArguments({"/KIOSK", "-x", "/BASE=/srv/p", "a.mp3", "/m/b c.ogg", odd, "file:///m/%C3%A9.wav"},
                      "/home/me"),
        (QStringList{"/home/me/a.mp3", "/m/b c.ogg", "/home/me/" + odd, "/m/é.wav"}));
    EXPECT_TRUE(AddsAsDrop({"/m/list.m3u", "/m/a.mid"}));
    EXPECT_TRUE(AddsAsDrop({QDir::tempPath()}));
    EXPECT_FALSE(AddsAsDrop({"/m/list.m3u"}));
    EXPECT_FALSE(AddsAsDrop({"/m/notes.txt"}));
    EXPECT_FALSE(AddsAsDrop({}));
}

} // namespace
