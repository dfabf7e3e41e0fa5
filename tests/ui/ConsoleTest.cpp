// The console control on the offscreen platform: its own commands, the host's replies, the keys of
// the input box, and scrolling through a full log.
#include "support/TestApplication.h"
#include "ui/windows/kwConsoleA.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives a console inside a shown host window by key events and reads the results back from its
// label, its log and two recorded signals. A typed line is either handled by the console or passed
// to the fixture's Message handler, which notes it and answers with nextReply. That reply decides
// what is logged and whether the box is emptied, so nextReply must be set before Return is
// pressed. The later tests use AddLog and resize directly to check scrolling and row counts.
class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() {
        // A host window places the console, as a player window would.
        console = new kwConsoleA(&host);
        host.resize(640, 480);
        host.show();
        input = console->findChild<QLineEdit*>(QStringLiteral("eText"));
        label = console->findChild<QLabel*>(QStringLiteral("eLabel"));
        // Closing is only counted here, so the console stays usable and a test can go on typing
        // after a close.
        QObject::connect(console, &kwConsoleA::CloseConsole, [this] { ++closes; });
        QObject::connect(console, &kwConsoleA::Message,
                         [this](const QString& msg, const QString& param, QString& reply) {
                             messages << msg + u'|' + param;
                             reply = nextReply;
                         });
    }
    // Clears the box first, because a reply of QChar(0) or an earlier test step can leave text
    // there that would run into the new line.
    void Type(const QString& line) {
        input->clear();
        QTest::keyClicks(input, line);
        QTest::keyClick(input, Qt::Key_Return);
    }
    // The bottom row on show, which is the newest log line only at scroll offset 0.
    QString NewestRow() const { return label->text().section(u'\n', -1); }
    // isVisible() is true only while the parents are shown too, hence host.show() in the
    // constructor.
    bool Indicator(int i) const {
        return console->findChild<QLabel*>(QStringLiteral("eImage%1").arg(i))->isVisible();
    }

    // Members are built in declaration order, and a QWidget needs an existing QApplication, so
    // this stays above host.
    ApplicationFirst<QApplication> applicationFirst{"ui_window_tests"};
    QWidget host;
    kwConsoleA* console = nullptr;
    QLineEdit* input = nullptr;
    QLabel* label = nullptr;
    int closes = 0;
    QStringList messages;
    QString nextReply;
};

TEST_F(ConsoleTest, OwnCommandsAndHostReplies) {
    const QString banner = ConsoleLog::Banner;
    struct Case {
        const char* line;
        QString reply;      // the host's reply, when the host is asked
        QString message;    // what the host was told; empty: not asked
        QStringList logged; // the newest rows afterwards, oldest first
        QString inputAfter;
        int closes;
    } cases[] = {
        {"CONSOLE.CLOSE", {}, {}, {banner}, {}, 1},
        {"console.ver", {}, {}, {banner, banner}, {}, 0},
        {"Play now please", QString(QChar(1)), "Play|now please", {banner, "Invalid command: Play"}, {}, 0},
        {"status", QStringLiteral("a\rb"), "status|", {banner, "a", "b"}, {}, 0},
        {"quiet", QString(), "quiet|", {banner}, {}, 0},
        {"mine", QString(QChar(0)), "mine|", {banner}, "mine", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        console->ClearLog();
        closes = 0;
        messages.clear();
        nextReply = c.reply;
        Type(QString::fromUtf8(c.line));
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // The label keeps 7 rows, padded above a short log, so the newest n start at index 7 - n:
        // for the three rows of "status", mid(4).
        EXPECT_EQ(label->text().split(u'\n').mid(7 - c.logged.size()), c.logged);
        EXPECT_EQ(input->text(), c.inputAfter);
        EXPECT_EQ(closes, c.closes);
    }
}

TEST_F(ConsoleTest, KeysOfTheInputBox) {
    nextReply = QString();
    Type(QStringLiteral("first command"));
    QTest::keyClick(input, Qt::Key_Up);
    EXPECT_EQ(input->text(), QStringLiteral("first command"));
    EXPECT_EQ(input->cursorPosition(), input->text().size());
    QTest::keyClick(input, Qt::Key_Down);
    EXPECT_EQ(input->text(), QString());

    QTest::keyClicks(input, QStringLiteral("half"));
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_EQ(input->text(), QString());
    EXPECT_EQ(closes, 0);
    QTest::keyClick(input, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    QTest::keyClicks(input, QStringLiteral("x"));
    QTest::keyClick(input, Qt::Key_QuoteLeft, Qt::NoModifier);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(input->text(), QStringLiteral("x")); // the backquote is not typed

    // console.clear empties the log and the box; Up then recalls what the box held.
    Type(QStringLiteral("console.clear"));
    // A cleared log is not empty: one line stays, as the first test finds the banner after
    // ClearLog.
    EXPECT_EQ(console->Log().LineCount(), 1);
    QTest::keyClick(input, Qt::Key_Up);
    EXPECT_EQ(input->text(), QStringLiteral("console.clear"));
}

TEST_F(ConsoleTest, AFullLogKeepsTheNewest256AndScrolls) {
    for (int i = 1; i <= 300; ++i)
        console->AddLog(QString::number(i));
    const ConsoleLog& log = console->Log();
    EXPECT_EQ(log.LineCount(), 256);
    ASSERT_EQ(log.VisibleLines(), 7); // (98 - 20) / 11
    EXPECT_EQ(NewestRow(), QStringLiteral("300"));
    EXPECT_TRUE(Indicator(0));
    EXPECT_FALSE(Indicator(1));

    QTest::keyClick(input, Qt::Key_Home);
    // Of 300 lines the last 256 remain, so the first is 300 - 256 + 1 = 45.
    EXPECT_EQ(label->text().section(u'\n', 0, 0), QStringLiteral("45")); // the oldest kept
    EXPECT_FALSE(Indicator(0));
    EXPECT_TRUE(Indicator(1));

    QTest::keyClick(input, Qt::Key_End);
    QTest::keyClick(input, Qt::Key_PageUp);
    EXPECT_EQ(log.ScrollOffset(), 4); // two thirds of 7 rows
    QTest::keyClick(input, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(log.ScrollOffset(), 5);
    EXPECT_EQ(NewestRow(), QStringLiteral("295"));
    // A new line does not move a scrolled view.
    console->AddLog(QStringLiteral("301"));
    // To hold still, the view must now be 6 lines from the end. Shift+Down makes that 5, PageDown
    // takes off 4 to leave 1, and the next PageDown stops at 0.
    EXPECT_EQ(NewestRow(), QStringLiteral("295"));
    QTest::keyClick(input, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(input, Qt::Key_PageDown);
    EXPECT_EQ(log.ScrollOffset(), 1);
    QTest::keyClick(input, Qt::Key_PageDown);
    EXPECT_EQ(log.ScrollOffset(), 0);
    EXPECT_EQ(NewestRow(), QStringLiteral("301"));
    EXPECT_FALSE(Indicator(1));
}

TEST_F(ConsoleTest, HeightDecidesTheRows) {
    struct Case {
        int height, shownHeight, rows;
    } cases[] = {{40, 40, 1}, {20, 20, 0}, {10, 10, 0}, {500, 372, 32}};
    // Gives the one-row case some text, since the row count below reads an empty label as 0 rows.
    console->AddLog(QStringLiteral("line"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // Rows are (height - 20) / 11 rounded down, so 40 gives 1. Height stops at 372, which is
        // 20 + 32 * 11. Below 20 the input box keeps its full height and starts at 0.
        console->resize(600, c.height);
        EXPECT_EQ(console->height(), c.shownHeight);
        EXPECT_EQ(console->Log().VisibleLines(), c.rows);
        EXPECT_EQ(label->text().count(u'\n') + (label->text().isEmpty() ? 0 : 1), c.rows);
        EXPECT_EQ(input->geometry(), QRect(0, std::max(c.shownHeight - 20, 0), 600, 20));
    }
}

} // namespace
