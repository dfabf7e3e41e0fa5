// Pipes named like songs or playlists: the playlist file reader, the directory scan, the song lines
// of a playlist and the check for missing songs pass them over without ever opening them (a pipe
// opened for reading blocks the whole player until some writer comes).
#include "PlaylistTestSupport.h"
#include "base/TextTable.h"
#include "support/FifoWatch.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace {

using NonRegularFiles = PlaylistFixture;

} // namespace

TEST_F(NonRegularFiles, ArePassedOverAndNeverOpened) {
    const QString real = Touch("music/real.mp3");
    const QString pipe = AppPath("music/pipe.mp3");
    FifoWatch song(pipe);
    FifoWatch list(AppPath("pipe.m3u"));
    ASSERT_TRUE(song.Created() && list.Created());
    const std::vector<Row> onlyReal{{HeaderEntry, "", Mark + " " + Text(31)},
                                    {StreamSong, real, "    real.mp3"}};

    FreshPlayer();
    EXPECT_FALSE(Load(AppPath("pipe.m3u")));
    EXPECT_EQ(p().playlist.EntryCount(), 0);

    p().directoryScan.AddDirectory(AppPath("music"), 0, true, 0, true, false);
    EXPECT_EQ(Rows(p()), (std::vector<Row>{{HeaderEntry, AppPath("music"), Mark + " " + AppPath("music")},
                                           {StreamSong, real, "    real.mp3"}}));

    FreshPlayer();
    ASSERT_TRUE(LoadText(CrLf({pipe, real})));
    EXPECT_EQ(Rows(p()), onlyReal);
    for (const bool removeMissing : {false, true}) {
        FreshPlayer().settings.AutoPlay = false;
        ASSERT_TRUE(LoadText(
            CrLf({PlaylistFile::Header, removeMissing ? "#iRemoveMissingSongs=1" : "#iRemoveMissingSongs=0",
                  "#1" + Mark + " " + Text(31), "#", "#3,2", pipe, "#3,2", real})));
        EXPECT_EQ(Rows(p()), onlyReal) << removeMissing;
    }

    // A pipe that took a song's place after it was added: the song that fails to open is checked
    // for its file, found missing and removed.
    FreshPlayer().settings.RemoveMissingSongs = true;
    AddEntry(HeaderEntry, "", Mark + " " + Text(31));
    AddEntry(StreamSong, pipe, "    pipe.mp3");
    AddEntry(StreamSong, real, "    real.mp3");
    sound.Unopenable.insert(pipe.toStdString());
    p().playlist.CurrentEntry = 1;
    p().songControl.PlayControl();
    EXPECT_EQ(Rows(p()), onlyReal);
    EXPECT_EQ(p().play.SongPath, real);

    EXPECT_EQ(song.ReadersSeen(), 0);
    EXPECT_EQ(list.ReadersSeen(), 0);
}

// The watcher the tests above rely on sees an open however brief it is.
TEST_F(NonRegularFiles, TheWatcherSeesEvenABriefOpen) {
    FifoWatch pipe(AppPath("brief.mp3"));
    ASSERT_TRUE(pipe.Created());
    const int fd = ::open(QFile::encodeName(AppPath("brief.mp3")).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(pipe.ReadersSeen(), 1);
}
