/*
 * Loads playlist text with "#a" lines, each a subdirectory flag and a path, and checks the
 * directory list the player keeps from them. LoadText feeds the lines in, and Dirs joins the
 * player's two parallel lists into pairs that can be compared. A directory covered by a listed
 * parent with subdirectories is left out, and the rest are kept sorted whatever the order of the
 * lines.
 */
#include "PlaylistTestSupport.h"

namespace {

using AutoRefreshLines = PlaylistFixture;

struct Dir {
    QString dir;
    bool subdirs;
    bool operator==(const Dir&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, where {"/m",
// true} reads "/m +".
void PrintTo(const Dir& d, std::ostream* os) {
    *os << d.dir.toStdString() << (d.subdirs ? " +" : " -");
}

std::vector<Dir> Dirs(const Player& p) {
    std::vector<Dir> dirs;
    for (int i = 0; i < p.autoRefresh.RefreshDirCount(); ++i)
        dirs.push_back({p.autoRefresh.RefreshDir[i], p.autoRefresh.RefreshSubdirs[i]});
    return dirs;
}

} // namespace

TEST_F(AutoRefreshLines, MergeRules) {
    struct Case {
        QStringList lines;
        std::vector<Dir> dirs;
    };
    const Case cases[] = {
        {{"#a1,/m/rock", "#a1,/m"}, {{"/m", true}}},                      // now covered: removed
        {{"#a1,/m", "#a1,/m/rock", "#a0,/m/pop/x"}, {{"/m", true}}},      // covered: dropped
        {{"#a0,/m", "#a1,/m"}, {{"/m", true}}},                           // the subdirectories added
        {{"#a1,/m", "#a0,/m"}, {{"/m", true}}},                           // adds nothing
        {{"#a0,/m", "#a0,/m"}, {{"/m", false}}},                          // no directory twice
        {{"#a0,/m", "#a0,/m/rock"}, {{"/m", false}, {"/m/rock", false}}}, // inside, without subdirectories
        {{"#a0,/m/rock", "#a1,/m", "#a0,/n"}, {{"/m", true}, {"/n", false}}},
        {{"#a0,/c", "#a0,/a", "#a0,/b"}, {{"/a", false}, {"/b", false}, {"/c", false}}}, // sorted
        {{"#a1,/m", "#a0,/mx", "#a0,/m-x"},
         {{"/m", true}, {"/m-x", false}, {"/mx", false}}}, // prefixes alone
        {{"#A1,/Music/Rock", "#a0,/music/rock"},
         {{"/Music/Rock", true}, {"/music/rock", false}}}, // case kept
        {{"#a 1 , /m/ ", "#a0,/m/x"}, {{"/m", true}}},     // blanks and a trailing "/"
        {{"#a1,/m", "#a1,/"}, {{"/", true}}},
        {{"#a1,/", "#a0,/m"}, {{"/", true}}},
        {{"#a2,/m", "#a-1,/m", "#a1,relative/m", "#a1,C:/m", "#a1", "#a1,", "#a9,/m"}, {}},
        {{QString::fromUtf8("#a0,/\U0001F3B5"), QString::fromUtf8("#a0,/\uFFFD")}, // code-point order
         {{QString::fromUtf8("/\uFFFD"), false}, {QString::fromUtf8("/\U0001F3B5"), false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(' ').toStdString());
        FreshPlayer();
        // Refused lines do not fail the load: the case with flags 2, -1 and 9 still returns true
        // and leaves the list empty.
        EXPECT_TRUE(LoadText(CrLf(QStringList{"#Velloro M3U 0.93"} + c.lines)));
        EXPECT_EQ(Dirs(p()), c.dirs);
    }
}

TEST_F(AutoRefreshLines, TheListIsReplacedByALoadAndExtendedByAnAppend) {
    FreshPlayer();
    ASSERT_TRUE(LoadText(CrLf({"#Velloro M3U 0.93", "#a0,/b"})));
    // With true the load appends: "/a" arrives after "/b" but is sorted before it. The plain load
    // below then drops both.
    ASSERT_TRUE(LoadText(CrLf({"#Velloro M3U 0.93", "#a0,/a"}), true));
    EXPECT_EQ(Dirs(p()), (std::vector<Dir>{{"/a", false}, {"/b", false}}));
    ASSERT_TRUE(LoadText(CrLf({"#Velloro M3U 0.93", "#a1,/c"})));
    EXPECT_EQ(Dirs(p()), (std::vector<Dir>{{"/c", true}}));
}

TEST_F(AutoRefreshLines, AtMost32766Directories) {
    QByteArray file = "#Velloro M3U 0.93\r\n";
    // Padding to five digits keeps the lines in sorted order, and without subdirectories no path
    // covers another, so only the limit shortens the list.
    for (int i = 0; i < 40000; ++i)
        file += "#a0,/d" + QByteArray::number(i).rightJustified(5, '0') + "\r\n";
    FreshPlayer();
    EXPECT_TRUE(LoadText(file));
    EXPECT_EQ(p().autoRefresh.RefreshDirCount(), AutoRefreshDirs::MaxDirs);
    const auto& dirs = p().autoRefresh.RefreshDir;
    // SortsBefore goes by code point, so U+FFFD precedes U+1F3B5; comparing UTF-16 units would put
    // the surrogate 0xD83C first.
    EXPECT_TRUE(std::is_sorted(dirs.begin(), dirs.end(), [](const QString& a, const QString& b) {
        return AutoRefreshDirs::SortsBefore(a, b);
    }));
}
