// The readme cut into topics: the kinds of lines, hidden topics in kiosk mode, both line ends, a
// last line without its end, the topic limit, and where the readme is looked for.
#include "ui/ReadmeTopics.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

namespace {

struct Expected {
    const char* title;
    const char* text; // "|" stands for CR LF
};

// The lines are held without their ends, which the test adds. The count stands apart from the
// topics because the two can differ: in kiosk mode a hidden topic at the end is still counted,
// giving 2 with one topic left, while one followed by another title gives up its slot.
struct Case {
    const char* name;
    std::vector<const char*> lines;
    bool locked;
    int count;
    std::vector<Expected> topics;
};

// Every bar is replaced, so an expected text cannot contain a real one.
QString Crlf(const char* text) {
    return QString::fromUtf8(text).replace(u'|', QLatin1String("\r\n"));
}

class ReadmeTopicsTest : public ::testing::Test {
protected:
    // Every call writes the same file, and Truncate keeps the tail of a longer earlier case out of
    // a shorter one. The file is closed when the function returns, so the reader finds all bytes
    // on disk.
    QString Write(const QByteArray& bytes) {
        const QString path = dir.filePath(QStringLiteral("velloria.txt"));
        QFile file(path);
        // Not an ASSERT, since those can be used only in functions that return nothing.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

// A line with at most one leading blank starts a topic if it holds more than that blank. The title
// loses its "!", closing colon and end blanks, and gets a fresh underline of its own length:
// "Keys:" over five signs becomes "Keys" over four, and " Gap" counts its blank and also gets
// four. The line after a title is skipped. Other lines lose two blanks, so six before "deeper"
// become four. Line ends stand between lines, so a closing bar means an empty last line.
const Case Cases[] = {
    {"KeysAndHiddenSwitches",
     {"Keys:", "=====", "  Space pauses.", "", "!Switches", "=========", "  /KIOSK locks."},
     false,
     2,
     {{"Keys", "Keys|====|Space pauses.|"}, {"Switches", "Switches|========|/KIOSK locks."}}},
    {"KioskModeDropsTheHiddenTopic",
     {"Keys:", "=====", "  Space pauses.", "", "!Switches", "=========", "  /KIOSK locks."},
     true,
     2,
     {{"Keys", "Keys|====|Space pauses.|"}}},
    {"KioskModeGivesTheHiddenSlotToTheNextTopic",
     {"!Secret", "------", "  hidden", "Files", "-----", "  listed"},
     true,
     1,
     {{"Files", "Files|=====|listed"}}},
    {"TextBeforeTheFirstTitleIsDropped",
     {"  preface", "", "Keys", "----", "  a"},
     false,
     1,
     {{"Keys", "Keys|====|a"}}},
    {"OneLeadingBlankMakesATitle",
     {"Keys", "----", " Mouse", "-----", "  b"},
     false,
     2,
     {{"Keys", "Keys|===="}, {"Mouse", "Mouse|=====|b"}}},
    {"TitleCleaning",
     {"! Gap", "-", "!Word :", "-", "Plain:  ", "-"},
     false,
     3,
     {{" Gap", " Gap|===="}, {"Word", "Word|===="}, {"Plain", "Plain|====="}}},
    {"CommentIsAnEmptyLineAndIndentationStays",
     {"Keys", "----", "  one", "  // note", "//also", "      deeper", " "},
     false,
     1,
     {{"Keys", "Keys|====|one|||    deeper|"}}},
    {"TheLineAfterATitleIsSkippedWhateverItHolds",
     {"Keys", "  not an underline", "  kept"},
     false,
     1,
     {{"Keys", "Keys|====|kept"}}},
    {"ATitleAsTheLastLine",
     {"Keys", "----", "  a", "Last"},
     false,
     2,
     {{"Keys", "Keys|====|a"}, {"Last", "Last|===="}}},
    {"NoTitleAtAll", {"  only text", ""}, false, 0, {}},
};

// Each case runs up to four times, for both line ends and with or without the last one, and the
// same topics must come out of every run.
TEST_F(ReadmeTopicsTest, LinesMakeTopicsWithEitherLineEndWithAndWithoutALastLineEnd) {
    for (const Case& c : Cases) {
        for (const char* end : {"\r\n", "\n"}) {
            for (bool lastEnd : {true, false}) {
                SCOPED_TRACE(testing::Message() << c.name << (end[0] == '\r' ? " CR LF" : " LF")
                                                << (lastEnd ? "" : " no last line end"));
                QByteArray bytes;
                for (const char* line : c.lines)
                    bytes += QByteArray(line) + end;
                // Takes off exactly one line end, two bytes for CR LF and one for LF.
                if (!lastEnd) bytes.chop(static_cast<int>(strlen(end)));
                // An empty last line is no line at all without its end; those cases need it.
                if (!lastEnd && !c.lines.empty() && strlen(c.lines.back()) == 0) continue;
                const Readme readme = ReadReadme(Write(bytes), c.locked);
                EXPECT_EQ(readme.count, c.count);
                // Fatal, because the loop below indexes the topics that were read by the expected
                // number.
                ASSERT_EQ(readme.topics.size(), c.topics.size());
                for (size_t i = 0; i < c.topics.size(); ++i) {
                    EXPECT_EQ(readme.topics[i].title, QString::fromUtf8(c.topics[i].title));
                    // The expected text has CR LF in the LF runs too: the reader's output does not
                    // depend on the line ends of the file.
                    EXPECT_EQ(readme.topics[i].text, Crlf(c.topics[i].text));
                }
            }
        }
    }
}

TEST_F(ReadmeTopicsTest, AtMost256TopicsAreRead) {
    // The last number that fits and the first that does not. One title too many does not cut the
    // list at 256 but leaves no topics at all, with the count back at 0.
    for (int titles : {256, 257}) {
        SCOPED_TRACE(titles);
        QByteArray bytes;
        for (int i = 1; i <= titles; ++i)
            bytes += "Topic " + QByteArray::number(i) + "\r\n------\r\n  text\r\n";
        const Readme readme = ReadReadme(Write(bytes), false);
        if (titles == 256) {
            EXPECT_EQ(readme.count, 256);
            ASSERT_EQ(readme.topics.size(), 256u);
            EXPECT_EQ(readme.topics.back().title, QStringLiteral("Topic 256"));
        } else {
            EXPECT_EQ(readme.count, 0);
            EXPECT_TRUE(readme.topics.empty());
        }
    }
}

// Neither path can be read as a file, and both must end in an empty result instead of an error.
TEST_F(ReadmeTopicsTest, AMissingReadmeOrAFolderGivesNoTopics) {
    EXPECT_EQ(ReadReadme(dir.filePath(QStringLiteral("missing.txt")), false).count, 0);
    EXPECT_EQ(ReadReadme(dir.path(), false).count, 0);
}

// The first argument is the settings path up to and including the dot, so the readme's name there
// is made by adding "txt". The second is the application folder with its closing slash, and the
// third the base name used inside it.
TEST_F(ReadmeTopicsTest, TheReadmeBesideTheSettingsComesBeforeTheInstalledOne) {
    const QString app = dir.filePath(QStringLiteral("app/")),
                  config = dir.filePath(QStringLiteral("config/"));
    QDir().mkpath(app);
    // Opening a file for writing does not create its folder, so this has to exist before own is
    // opened below.
    QDir().mkpath(config);
    // Neither readme exists yet, and still the installed path comes back: the fallback is given
    // without a look at whether the file is there.
    EXPECT_EQ(ReadmePath(config + QStringLiteral("velloria."), app, QStringLiteral("velloria")),
              app + QStringLiteral("velloria.txt"));
    QFile own(config + QStringLiteral("velloria.txt"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    // The file stays empty; that it exists is enough to win over the installed one.
    own.close();
    EXPECT_EQ(ReadmePath(config + QStringLiteral("velloria."), app, QStringLiteral("velloria")),
              config + QStringLiteral("velloria.txt"));
}

} // namespace
