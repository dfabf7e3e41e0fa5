// The working list of the autorefresh setup window: its coverage rules as a table, the interval
// text, the list's limit, and closing, which applies a changed list and scans it.
#include "playlist/AutoRefreshSetup.h"

#include "support/PlayerFixture.h"

#include <QDir>
#include <QFile>

namespace {

// Pairs one row of the setup's parallel Dirs and Subdirs vectors, so that one EXPECT_EQ checks
// names, boxes and order together; a failure prints a row as "/m/rock+" or "/m-".
struct Listed {
    QString dir;
    bool subdirs;
    bool operator==(const Listed&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Listed& l) {
        return os << l.dir.toStdString() << (l.subdirs ? "+" : "-");
    }
};

// Subdirs is read by an index bounded by the size of Dirs, so the two vectors must be equally
// long; a test that fills them by hand has to push to both.
std::vector<Listed> ListOf(const AutoRefreshSetup& setup) {
    std::vector<Listed> rows;
    for (size_t i = 0; i < setup.Dirs.size(); ++i)
        rows.push_back({setup.Dirs[i], setup.Subdirs[i]});
    return rows;
}

} // namespace

class AutoRefreshSetupTest : public PlayerFixture {
protected:
    // Tied to the fixture's player: what a test merges into p().autoRefresh is what Load copies
    // into the working list.
    AutoRefreshSetupTest() : setup(p()) {}
    AutoRefreshSetup setup;
};

TEST_F(AutoRefreshSetupTest, CoverageRules) {
    // A step: "+dir" adds, "tick N"/"clear N" sets row N's box; then the list expected after it.
    struct Case {
        const char* name;
        std::vector<Listed> before;
        QString step;
        std::vector<Listed> after;
        bool changed;
    };
    // "/m-x" checks that coverage ends at a slash. It shares the prefix "/m" but is no subfolder,
    // and since '-' sorts before '/' it stands between "/m" and "/m/a", so ticking "/m" must pass
    // over it and still drop the rows behind it. In the sorting case "/B" comes first because 'B'
    // is 0x42 and 'a' 0x61.
    const std::vector<Case> cases{
        {"new folder comes with its subfolders", {}, "+/m/rock", {{"/m/rock", true}}, true},
        {"a folder around a listed one comes without them",
         {{"/m/rock", true}},
         "+/m",
         {{"/m", false}, {"/m/rock", true}},
         true},
        {"ticking it covers the inner one",
         {{"/m", false}, {"/m-x", true}, {"/m/a", true}, {"/m/b", false}},
         "tick 0",
         {{"/m", true}, {"/m-x", true}},
         true},
        {"clearing a box keeps the list but is a change", {{"/m", true}}, "clear 0", {{"/m", false}}, true},
        {"covered by a folder with subfolders", {{"/m", true}}, "+/m/rock/live", {{"/m", true}}, false},
        {"inside a folder without subfolders",
         {{"/m", false}},
         "+/m/rock",
         {{"/m", false}, {"/m/rock", true}},
         true},
        {"covered by a folder with subfolders behind an outer one without",
         {{"/m", false}, {"/m/rock", true}},
         "+/m/rock/live",
         {{"/m", false}, {"/m/rock", true}},
         false},
        {"listed already", {{"/m", false}}, "+/m", {{"/m", false}}, false},
        {"sorted by code point",
         {{"/a", true}, {"/z", true}},
         "+/B",
         {{"/B", true}, {"/a", true}, {"/z", true}},
         true},
        {"trailing and doubled slashes are one name", {{"/m", false}}, "+//m/", {{"/m", false}}, false},
        {"the root covers everything", {{"/m", true}}, "+/", {{"/", false}, {"/m", true}}, true},
        {"a relative name is refused", {}, "+m", {}, false},
        {"a name with a line break is refused", {}, "+/m/two\nlines", {}, false},
    };
    // The cases share one player and one setup, so Load has to reset both the rows and Changed:
    // the case after "clear 0" expects false although that step left it true.
    for (const Case& c : cases) {
        for (const Listed& l : c.before)
            p().autoRefresh.MergeFromFile(l.dir, l.subdirs);
        setup.Load();
        if (c.step.startsWith(u'+')) {
            setup.Add(c.step.mid(1));
        } else {
            // "tick 0" splits at the space into row 0 and a true box; "clear 0" gives the same row
            // and false.
            setup.SetSubdirs(c.step.section(u' ', 1).toInt(), c.step.startsWith(QLatin1String("tick")));
        }
        EXPECT_EQ(ListOf(setup), c.after) << c.name;
        EXPECT_EQ(setup.Changed, c.changed) << c.name;
        EXPECT_EQ(p().autoRefresh.RefreshDirCount(), static_cast<int>(c.before.size()))
            << c.name; // untouched
        // Without this the folders merged for one case would still be listed in the next.
        p().autoRefresh.Clear();
    }
}

TEST_F(AutoRefreshSetupTest, RemovingRowsAndTheLimit) {
    setup.Load();
    setup.Add("/a");
    setup.Add("/b");
    // Both adds count as changes, so the flag is lowered to let the next check see Remove alone.
    // Row 5 is out of range with two rows listed and must be ignored.
    setup.Changed = false;
    setup.Remove(5);
    EXPECT_FALSE(setup.Changed);
    setup.Remove(0);
    EXPECT_EQ(ListOf(setup), (std::vector<Listed>{{"/b", true}}));
    setup.RemoveAll();
    EXPECT_TRUE(setup.Dirs.empty());

    setup.Changed = false;
    setup.RemoveAll();
    EXPECT_FALSE(setup.Changed); // nothing was listed

    for (int i = 0; i < AutoRefreshDirs::MaxDirs; ++i) {
        // Five padded digits keep the hand-filled rows in code point order, /d00002 before
        // /d00010, as Add would have sorted them.
        setup.Dirs.push_back(QStringLiteral("/d%1").arg(i, 5, 10, QChar(u'0')));
        setup.Subdirs.push_back(true);
    }
    EXPECT_FALSE(setup.TakesMore());
    // No listed folder covers "/zz", so the -1 comes from the limit.
    EXPECT_EQ(setup.Add("/zz"), -1);
    setup.Remove(0);
    EXPECT_TRUE(setup.TakesMore());
}

TEST_F(AutoRefreshSetupTest, DroppedFoldersAreAddedFilesAndMissingNamesAreNot) {
    QDir().mkpath(dir.filePath("Music/Rock"));
    const QString file = WriteFile("song.mp3", "x");
    setup.Load();
    // Rock is added first, then Music sorts in above it, so the returned 0 is the row of Music.
    // Music comes unticked because it surrounds a listed folder.
    EXPECT_EQ(
        setup.AddDropped({file, dir.filePath("Music/Rock"), dir.filePath("gone"), dir.filePath("Music")}), 0);
    EXPECT_EQ(ListOf(setup),
              (std::vector<Listed>{{dir.filePath("Music"), false}, {dir.filePath("Music/Rock"), true}}));
    // A drop that adds no folder gives -1.
    EXPECT_EQ(setup.AddDropped({file}), -1);
}

TEST_F(AutoRefreshSetupTest, ClosingAppliesTheIntervalAndAChangedListAndScansIt) {
    struct Interval {
        bool timed;
        QString text;
        int minutes;
    };
    for (const Interval& i : {Interval{true, "15", 15}, Interval{true, "7.5", 8}, Interval{true, "abc", 0},
                              Interval{true, "-5", 0}, Interval{false, "30", 0}}) {
        // A successful Unload closes the setup, so each interval needs its own Load.
        setup.Load();
        ASSERT_TRUE(setup.Unload(i.timed, i.text));
        EXPECT_EQ(p().autoRefresh.RefreshMinutes, i.minutes) << i.text.toStdString();
    }

    QDir().mkpath(dir.filePath("Music/Rock"));
    WriteFile("Music/Rock/x.ogg", "x");
    setup.Load();
    EXPECT_TRUE(p().autoRefresh.AutoRefreshSetupOpen);
    // Loading a playlist is refused while the setup is open, so /x.mp3 never becomes an entry; the
    // counts below rely on that.
    EXPECT_FALSE(p().playlistFile.LoadPlaylist(WriteFile("l.m3u", "/x.mp3\n"), false, false));
    setup.Add(dir.filePath("Music"));
    // Refused while a playlist operation runs.
    p().guards.Working = true;
    EXPECT_FALSE(setup.Unload(false, QString()));
    EXPECT_TRUE(p().autoRefresh.AutoRefreshSetupOpen);
    EXPECT_EQ(p().autoRefresh.RefreshDirCount(), 0);
    p().guards.Working = false;
    // The refused call kept the edits, so the same call now applies them without another Load or
    // Add.
    ASSERT_TRUE(setup.Unload(false, QString()));
    EXPECT_FALSE(p().autoRefresh.AutoRefreshSetupOpen);
    EXPECT_EQ(p().autoRefresh.RefreshDir, std::vector<QString>{dir.filePath("Music")});
    EXPECT_TRUE(p().window.Menu(QStringLiteral("mTMenu"), 0).Visible);
    // The headers of Music and Music/Rock, then the song at index 2.
    ASSERT_EQ(p().playlist.EntryCount(), 3);
    EXPECT_EQ(p().playlist.Path(2), dir.filePath("Music/Rock/x.ogg"));

    // Emptied: the refreshed entries go with the list.
    setup.Load();
    setup.RemoveAll();
    ASSERT_TRUE(setup.Unload(false, QString()));
    EXPECT_EQ(p().playlist.EntryCount(), 0);
    EXPECT_FALSE(p().window.Menu(QStringLiteral("mTMenu"), 0).Visible);
}
