// The information area follows the song that opens, and ReadLate fills it in when the user switches
// file information on while a song plays.
#include "base/TextTable.h"
#include "support/PlaybackFixture.h"

#include <QFile>

namespace {

// An MP3 file as far as the information reader looks: no audio frames, an ID3v1 tag at its end.
QByteArray TaggedFile() {
    QByteArray tag(128, '\0');
    tag.replace(0, 3, "TAG");
    tag.replace(3, 5, "Title");
    tag.replace(33, 6, "Artist");
    tag.replace(63, 5, "Album");
    tag.replace(93, 4, "1999");
    tag[126] = 7; // ID3v1.1: the track follows a zero byte at the end of the comment
    return QByteArray(4096, '\x55') + tag;
}

} // namespace

class SongInfoShownTest : public PlaybackFixture {
protected:
    int AddTaggedStream() {
        const QString path = WriteFile("tagged.mp3", TaggedFile());
        AddHeader("music");
        p().playlist.Append(Playlist::MakeRecord(StreamSong, false, path), "    tagged.mp3");
        return p().playlist.EntryCount() - 1;
    }
    QString Info() { return p().window.Get(Control::eText).Caption; }
};

TEST_F(SongInfoShownTest, ATaggedStreamShowsItsTagAndFormat) {
    PlayEntry(AddTaggedStream());
    ASSERT_TRUE(p().play.Playing);
    EXPECT_EQ(Info(), "Artist - Title\n1999, Album (Track 7)");
    EXPECT_EQ(p().window.Get(Control::eImage).Picture, 221); // no MPEG frame in it
    p().songControl.StopSong(false, false);
    EXPECT_EQ(Info(), "");
    EXPECT_EQ(p().window.Get(Control::eImage).Picture, 220);
    EXPECT_EQ(p().window.Get(Control::eImage).ToolTip, Text(92));
}

TEST_F(SongInfoShownTest, SwitchingInformationOnReadsThePlayingSong) {
    p().settings.GetFileInfos = false;
    p().settings.GetMP3Format = false;
    PlayEntry(AddTaggedStream());
    EXPECT_EQ(Info(), "");
    p().settings.GetFileInfos = true;
    p().songInfo.ReadLate(QStringLiteral("x")); // only an empty argument or character 1 asks
    EXPECT_EQ(Info(), "");
    p().songInfo.ReadLate();
    EXPECT_EQ(Info(), "Artist - Title\n1999, Album (Track 7)");
    EXPECT_EQ(p().window.Get(Control::eImage).Picture, 220); // format detection still off
}
