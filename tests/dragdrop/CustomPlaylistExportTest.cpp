// The custom playlist made from search strings, and the playlist exported as plain text and as a
// simple HTML page, compared byte for byte.
#include "base/AtomicFile.h"
#include "base/FileName.h"
#include "base/TextTable.h"
#include "playlist/PlaylistExport.h"
#include "support/PlayerFixture.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Builds small playlists in fixtures, runs the search or the export on them, and checks the
// entries, the file dialogs and the written bytes. Search results are appended below the entries
// already there, so row numbers matter: the five entries of this fixture make row 5 the first new
// one. An export that writes takes its file name from view.SaveFileAnswer, which has to be set
// before ExportPlEx runs, and its lines from the row texts. Both stop while guards.Working is set,
// so a test that sets it clears it again before its next case.
class CustomPlaylistTest : public PlayerFixture {
protected:
    CustomPlaylistTest() {
        AddEntry(HeaderEntry, "/m", "» /m");                           // 0
        AddEntry(StreamSong, "/m/Blue Moon.mp3", "    Blue Moon.mp3"); // 1
        AddEntry(StreamSong, "/m/blue sky.ogg", "    blue sky.ogg");   // 2
        AddEntry(ModuleSong, "/m/Deep Blue.xm", "    Deep Blue.xm");   // 3
        AddEntry(StreamSong, "/m/Red.wav", "    Red.wav");             // 4
        // With no row selected at the start, a selection found after CreatePList is the one it
        // made.
        p().playlist.Selection().clear();
    }
    QStringList TextsFrom(int first) const {
        QStringList texts;
        for (int i = first; i < player->playlist.EntryCount(); ++i)
            texts << player->playlist.EntryText(i);
        return texts;
    }
    // CreatePList takes no argument, so the search text, one string per line, has to be stored
    // first.
    void Create(const QString& search) {
        p().customPlaylist.SearchText = search;
        p().customPlaylist.CreatePList();
    }
    const QString mark = QString(Playlist::HeaderMark);
};

// "BLUE" matches rows 1, 2 and 3, so it gets a sub-header with its songs indented by six spaces.
// "Green" matches nothing and leaves one text line. "red" matches only row 4, so its copy stands
// at four spaces without a sub-header.
TEST_F(CustomPlaylistTest, EachSearchStringGivesItsResultsNoResultOrOneCopy) {
    // Blank lines and lines of spaces between the strings are skipped; case does not matter.
    Create("BLUE\n\n   \r\nGreen\r\nred");
    EXPECT_EQ(TextsFrom(5), (QStringList{mark + " " + Text(31), "  " + mark + " " + Text(75, "BLUE"),
                                         "      Blue Moon.mp3", "      blue sky.ogg", "      Deep Blue.xm",
                                         "    " + Text(76, "Green"), "    Red.wav"}));
    const Playlist& list = p().playlist;
    // The group header and the sub-header carry an empty path, unlike row 0, which belongs to the
    // folder "/m".
    EXPECT_EQ(list.EntryRecord(5), Playlist::MakeRecord(HeaderEntry, false, QString()));
    EXPECT_EQ(list.EntryRecord(6), Playlist::MakeRecord(HeaderEntry, false, QString()));
    // A copy keeps the type and path of its song; only the indentation of its text changes.
    EXPECT_EQ(list.EntryRecord(9), Playlist::MakeRecord(ModuleSong, false, "/m/Deep Blue.xm"));
    EXPECT_EQ(list.EntryRecord(10), Playlist::MakeRecord(TextEntry, false, QString()));
    EXPECT_EQ(list.EntryRecord(11), Playlist::MakeRecord(StreamSong, false, "/m/Red.wav"));
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{5});
    EXPECT_EQ(list.rowCount(), list.EntryCount());
    EXPECT_FALSE(p().guards.Working);
    EXPECT_FALSE(p().guards.Busy);
}

// The appended song is row 5, so the first search makes header 6 and copy 7. The second group
// starts at row 8 and finds "green" in rows 5 and 7; two results need a sub-header where one did
// not.
TEST_F(CustomPlaylistTest, CopiesOfAutorefreshSongsAreOrdinaryAndEarlierGroupsAreSearchedToo) {
    p().playlist.Append(Playlist::MakeRecord(StreamSong, true, "/m/Green.mp3"), "    Green.mp3");
    Create("green");
    EXPECT_EQ(p().playlist.EntryRecord(7), Playlist::MakeRecord(StreamSong, false, "/m/Green.mp3"));
    // The copy and the no-results line of an earlier group can match the next search.
    Create("green\nnothing here");
    EXPECT_EQ(TextsFrom(8),
              (QStringList{mark + " " + Text(31), "  " + mark + " " + Text(75, "green"), "      Green.mp3",
                           "      Green.mp3", "    " + Text(76, "nothing here")}));
}

TEST_F(CustomPlaylistTest, NothingForAnEmptySearchAnEmptyPlaylistOrWhileWorking) {
    Create("");
    p().guards.Working = true;
    Create("blue");
    // Cleared before the last case, so that there the empty playlist alone stops the search.
    p().guards.Working = false;
    EXPECT_EQ(p().playlist.EntryCount(), 5);
    p().playlist.Clear();
    Create("blue");
    EXPECT_EQ(p().playlist.EntryCount(), 0);
}

// --- export --------------------------------------------------------------------------------------------

class ExportTest : public PlayerFixture {
protected:
    ExportTest() {
        AddEntry(HeaderEntry, "/m", "» /m");
        AddEntry(StreamSong, "/m/Tom & Jerry <live> \"1\".mp3", "    Tom & Jerry <live> \"1\".mp3  ");
        // The path ends in ".mp3" but the text in ".ogg", which shows that an export writes the
        // text. Byte E9 is not valid UTF-8 here.
        AddEntry(StreamSong, "/m/caf\xe9.mp3", "    " + DecodeFileName("caf\xe9.ogg"));
    }
    // A file that cannot be opened reads as "(missing)", which no expected content equals, so it
    // is not mistaken for an empty one.
    QByteArray Read(const QString& name) const {
        QFile file(AppPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
};

TEST_F(ExportTest, PlainTextHoldsTheRowsAsShown) {
    view.SaveFileAnswer = AppPath("list");
    EXPECT_TRUE(p().playlistExport.ExportPlEx(0));
    ASSERT_EQ(view.FileDialogs.size(), 1u);
    EXPECT_EQ(view.FileDialogs[0].kind, "save");
    EXPECT_EQ(view.FileDialogs[0].title, Text(42));
    EXPECT_EQ(view.FileDialogs[0].filters, (std::vector<PlayerView::FileFilter>{{Text(43), "*.txt"}}));
    // Plain text keeps the trailing spaces and writes byte E9 back unchanged.
    EXPECT_EQ(Read("list.txt"), QByteArray("\xc2\xbb /m\r\n"
                                           "    Tom & Jerry <live> \"1\".mp3  \r\n"
                                           "    caf\xe9.ogg\r\n"));
    // An ending in capitals counts as present, so no second ".txt" is added, whereas "list" became
    // "list.txt".
    view.SaveFileAnswer = AppPath("again.TXT");
    EXPECT_TRUE(p().playlistExport.ExportPlEx(0));
    EXPECT_EQ(Read("again.TXT"), Read("list.txt"));
}

// Unlike plain text, the page drops the two trailing spaces of row 1, and byte E9 becomes the
// replacement character EF BF BD, as the page declares UTF-8.
TEST_F(ExportTest, HtmlEscapesMarkupCharactersAndKeepsSpacesWide) {
    view.SaveFileAnswer = AppPath("page");
    EXPECT_TRUE(p().playlistExport.ExportPlEx(1));
    EXPECT_EQ(view.FileDialogs[0].title, Text(40));
    EXPECT_EQ(view.FileDialogs[0].filters, (std::vector<PlayerView::FileFilter>{{Text(41), "*.htm;*.html"}}));
    EXPECT_EQ(Read("page.htm"),
              QByteArray("<html>\r\n"
                         "\t<head><meta charset=\"utf-8\"></head>\r\n"
                         "\t<body bgcolor=\"#ffffff\" text=\"#000000\">\r\n"
                         "\t\t<font face=\"Lucida Console,Terminal,Arial\" size=2>\r\n"
                         "\t\t\t\xc2\xbb&nbsp;/m<br>\r\n"
                         "\t\t\t&nbsp;&nbsp;&nbsp;&nbsp;Tom&nbsp;&amp;&nbsp;Jerry&nbsp;&lt;live&gt;&nbsp;"
                         "&quot;1&quot;.mp3<br>\r\n"
                         "\t\t\t&nbsp;&nbsp;&nbsp;&nbsp;caf\xef\xbf\xbd.ogg<br>\r\n"
                         "\t\t\t</font>\r\n"
                         "\t\t</body>\r\n"
                         "\t</html>\r\n"));
    // ".html" and ".HTM" are kept as they are.
    for (const char* name : {"page.html", "PAGE2.HTM"}) {
        view.SaveFileAnswer = AppPath(QLatin1String(name));
        EXPECT_TRUE(p().playlistExport.ExportPlEx(1));
        EXPECT_EQ(Read(QLatin1String(name)), Read("page.htm"));
    }
}

// Each byte that cannot be decoded gives its own replacement character: the cut-off sequence F0 90
// 82 gives three, while the complete F0 90 82 80 passes through unchanged.
TEST(HtmlExportTest, ThePageIsTheUtf8ItDeclares) {
    struct Row {
        QByteArray name; // the bytes of the file name
        QByteArray shown;
    };
    // U+10080 is written with the surrogate pair D800 DC80, whose second half is also the code unit
    // a kept byte 0x80 stands for.
    for (const Row& row :
         {Row{"caf\xc3\xa9", "caf\xc3\xa9"}, Row{"caf\xe9", "caf\xef\xbf\xbd"},
          Row{"\x80\xff", "\xef\xbf\xbd\xef\xbf\xbd"}, Row{"\xf0\x90\x82\x80", "\xf0\x90\x82\x80"},
          Row{"\xf0\x90\x82", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}}) {
        const QByteArray page = PlaylistExport::SimpleHtmlOf({DecodeFileName(row.name)});
        EXPECT_TRUE(page.contains("\t\t\t" + row.shown + "<br>\r\n")) << page.toStdString();
        QStringDecoder utf8(QStringDecoder::Utf8);
        utf8.decode(page);
        EXPECT_FALSE(utf8.hasError()) << row.name.toHex().toStdString();
    }
}

TEST_F(ExportTest, FailuresAndTheStylesThatCannotBeChosen) {
    // Cancelled, unwritable, busy with the playlist, or nothing to export: false, no file.
    EXPECT_FALSE(p().playlistExport.ExportPlEx(0));
    view.SaveFileAnswer = AppPath("no such folder/list.txt");
    EXPECT_FALSE(p().playlistExport.ExportPlEx(0));
    view.SaveFileAnswer = AppPath("full.txt");
    // Makes the write fail after it has begun; the target must then not exist, not even in part.
    // The -1 below ends this before the next cases.
    AtomicFile::FailWritesAfterForTests(10);
    EXPECT_FALSE(p().playlistExport.ExportPlEx(0));
    AtomicFile::FailWritesAfterForTests(-1);
    EXPECT_FALSE(QFile::exists(AppPath("full.txt")));
    // SaveFileAnswer still names a file, so the refusal comes from the guard and not from a
    // cancelled dialog.
    p().guards.Working = true;
    EXPECT_FALSE(p().playlistExport.ExportPlEx(1));
    p().guards.Working = false;
    // The two Velloria styles write nothing and ask nothing.
    const size_t asked = view.FileDialogs.size();
    // Styles 2 and 3 return true although they do nothing, so true alone does not mean that a file
    // was written.
    EXPECT_TRUE(p().playlistExport.ExportPlEx(2));
    EXPECT_TRUE(p().playlistExport.ExportPlEx(3));
    EXPECT_EQ(view.FileDialogs.size(), asked);
    p().playlist.Clear();
    EXPECT_FALSE(p().playlistExport.ExportPlEx(0));
}

} // namespace
