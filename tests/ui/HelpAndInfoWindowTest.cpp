// The help viewer and the info window on the offscreen platform: topics chosen from the list with
// the mouse and keys, the failure texts, the flat look, and the about state.
#include "base/TextTable.h"
#include "support/TestApplication.h"
#include "ui/VersionLine.h"
#include "ui/windows/frmHelp.h"
#include "ui/windows/frmInfo.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// Runs the help viewer on a readme written to a temporary directory, and the info window in its
// about and promotion states. Readme puts the file in place, Open then builds a new viewer on that
// path and looks up its child widgets by object name, and the tests send mouse and key events and
// compare label, list and text. Readme therefore comes before Open, and the child pointers hold
// only until the next Open. One test loads the shipped guide instead of a small sample and
// measures how its text is laid out. The info window tests share no state with the viewer's.
class HelpWindowTest : public ::testing::Test {
protected:
    ~HelpWindowTest() override { delete help; }
    // Written without the Text flag, so the \r\n line ends reach the viewer as given. The file is
    // closed when the function returns, before Open can read it.
    void Readme(const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    void Open(bool locked = false, int flatStyle = 0) {
        delete help; // closing leaves the deletion to the event loop
        help = new frmHelp(path, locked, flatStyle);
        help->show();
        label = help->findChild<QLabel*>(QStringLiteral("eLabel"));
        list = help->findChild<QListWidget*>(QStringLiteral("eList"));
        text = help->findChild<QPlainTextEdit*>(QStringLiteral("eText"));
        browse = help->findChild<QPushButton*>(QStringLiteral("eButton0"));
        close = help->findChild<QPushButton*>(QStringLiteral("eButton1"));
    }
    // Sends the release as well as the press, because the viewer also acts on releases: one on the
    // browse button drops the list.
    void Key(QWidget* widget, Qt::Key key) {
        QTest::keyPress(widget, key);
        QTest::keyRelease(widget, key);
    }

    ApplicationFirst<QApplication> applicationFirst{"ui_window_tests"};
    QTemporaryDir dir;
    // Initialized from dir, so it has to be declared after it.
    QString path = dir.filePath(QStringLiteral("velloria.txt"));
    // Becomes null when the event loop deletes a closed window, so the deletes in Open and the
    // destructor cannot free it twice.
    QPointer<frmHelp> help;
    QLabel* label = nullptr;
    QListWidget* list = nullptr;
    QPlainTextEdit* text = nullptr;
    QPushButton* browse = nullptr;
    QPushButton* close = nullptr;
};

// A title is a line with an underline of = or - below it. The viewer drops the colon of "Keys:",
// takes two spaces of indent off the body and draws the underline anew with = at the title's
// length, so "-----" under Mouse shows as "=====".
const QByteArray ThreeTopics = "Keys:\r\n=====\r\n  Space pauses.\r\nMouse\r\n-----\r\n  Drag right.\r\n"
                               "Files\r\n-----\r\n  velloria.ini\r\n";

TEST_F(HelpWindowTest, TheListChoosesTopicsAndEscReturnsToTheTopicOnShow) {
    Readme(ThreeTopics);
    Open();
    EXPECT_EQ(label->text(), QStringLiteral("Keys"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Keys\n====\nSpace pauses."));
    EXPECT_EQ(list->count(), 3);
    EXPECT_FALSE(list->isVisible());

    // Browsing with the arrow keys and leaving with Esc changes nothing; the window stays open.
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_TRUE(list->isVisible());
    Key(list, Qt::Key_Down);
    Key(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 2);
    Key(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(label->text(), QStringLiteral("Keys"));

    // Enter shows the selected row's topic.
    QTest::mousePress(browse, Qt::LeftButton);
    ASSERT_TRUE(list->isVisible());
    // One step reaches row 1 only because Esc put the selection back to row 0; from the abandoned
    // row 2 it would not.
    Key(list, Qt::Key_Down);
    Key(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->CurrentTopic(), 1);
    EXPECT_EQ(label->text(), QStringLiteral("Mouse"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Mouse\n=====\nDrag right."));

    // A click in the list chooses the row under the mouse.
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_TRUE(list->isVisible());
    const QRect row = list->visualItemRect(list->item(2));
    // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to
    // the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Files"));

    // A second click on the label closes the list again.
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(HelpWindowTest, AKeyReleasedOnBrowseDropsTheListButF1DoesNot) {
    Readme(ThreeTopics);
    Open();
    // Checked first, while the list is still shut; after the Down release has opened it, this
    // would prove nothing.
    QTest::keyRelease(browse, Qt::Key_F1);
    EXPECT_FALSE(list->isVisible());
    QTest::keyRelease(browse, Qt::Key_Down);
    EXPECT_TRUE(list->isVisible());
}

TEST_F(HelpWindowTest, AReadmeWithoutTwoTopicsShowsWhyAndKeepsTheListShut) {
    struct Case {
        const char* name;
        QByteArray readme; // empty: no file at all
        bool textEnabled;
        QString text;
    } cases[] = {
        {"missing", {}, false, Text(451, path)},
        {"one topic", "Keys\r\n----\r\n  Space pauses.\r\n", true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes sure that the missing case has no file, whatever ran before it.
        QFile::remove(path);
        if (!c.readme.isEmpty()) Readme(c.readme);
        Open();
        EXPECT_EQ(label->text(), Text(452));
        EXPECT_FALSE(label->isEnabled());
        EXPECT_FALSE(browse->isEnabled());
        EXPECT_EQ(text->isEnabled(), c.textEnabled);
        EXPECT_EQ(text->toPlainText(), c.text);
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_FALSE(list->isVisible());
        close->click();
        // The closed window is hidden at once but not yet deleted, so help can still be read here.
        EXPECT_FALSE(help->isVisible());
    }
}

// The guide as shipped, at the viewer's designed size: a paragraph flows as one block that the box
// wraps, so no line of it stops short before the paragraph ends (no word left alone on a line);
// table rows (indented further) fit the box whole.
TEST_F(HelpWindowTest, TheGuidesParagraphsFlowAndItsTablesFitTheBox) {
    QFile guide(QStringLiteral(VELLORIA_SOURCE_DIR "/resources/velloria.txt"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    Readme(guide.readAll());
    Open();
    const int topics = list->count();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_GT(topics, 5);
    for (int row = 0; row < topics; ++row) {
        list->setCurrentRow(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        QApplication::processEvents();
        // Proves that the click chose this row; otherwise the checks below could measure the
        // previous topic again.
        ASSERT_EQ(label->text(), list->item(row)->text());
        QTextDocument* document = text->document();
        // The width open to text: the document keeps its margin on both sides, so a 300-pixel
        // viewport with a margin of 4 leaves 292, and a line of 146 or less counts as short.
        const qreal width = text->viewport()->width() - 2 * document->documentMargin();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            // A plain text edit lays out blocks lazily, so one not yet displayed could report no
            // lines.
            document->documentLayout()->blockBoundingRect(block); // lays the block out
            const QTextLayout* layout = block.layout();
            const QString line = block.text();
            if (line.startsWith(QStringLiteral("  "))) {
                EXPECT_EQ(layout->lineCount(), 1) << "table row wraps: " << line.toStdString();
                continue;
            }
            // Leaves out the last line, which may end anywhere; a block of one line has nothing to
            // check.
            for (int i = 0; i + 1 < layout->lineCount(); ++i)
                EXPECT_GT(layout->lineAt(i).naturalTextWidth(), width / 2)
                    << "short line inside a paragraph: " << line.toStdString();
            const QTextBlock next = block.next();
            // Two neighbouring unindented text lines mean a paragraph split in the source. Blank
            // lines, titles above their = underline and indented rows may follow one another
            // freely.
            const bool prose = !line.trimmed().isEmpty() && !line.startsWith(u'=');
            if (prose && next.isValid() && !next.text().trimmed().isEmpty() &&
                !next.text().startsWith(u' ') && !next.text().startsWith(u'='))
                ADD_FAILURE() << "paragraph broken by hand after: " << line.toStdString();
        }
    }
}

TEST_F(HelpWindowTest, KioskModeListsNoHiddenTopic) {
    Readme("Keys\r\n----\r\n  a\r\n!Switches\r\n---------\r\n  b\r\n");
    Open(true);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Keys"));
    // The file holds two topics, so browsing stays enabled although one is listed; a file with a
    // single topic disables it.
    EXPECT_TRUE(browse->isEnabled());
}

TEST_F(HelpWindowTest, FlatStyleFlattensCloseAndWithTwoAlsoBrowse) {
    Readme(ThreeTopics);
    for (int style : {0, 1, 2}) {
        SCOPED_TRACE(style);
        Open(false, style);
        EXPECT_EQ(close->isFlat(), style != 0);
        EXPECT_EQ(browse->isFlat(), style == 2);
    }
}

class InfoWindowTest : public ::testing::Test {
protected:
    QString Label(int i) { return info.findChild<QLabel*>(QStringLiteral("lLabel%1").arg(i))->text(); }
    QPushButton* Button(int i) { return info.findChild<QPushButton*>(QStringLiteral("eButton%1").arg(i)); }
    // Has to precede info, a widget built together with the fixture.
    ApplicationFirst<QApplication> applicationFirst{"ui_window_tests"};
    frmInfo info;
};

TEST_F(InfoWindowTest, AboutAfterTheSplashHasItsCaptionVersionLineAndCloseButton) {
    // Leaves the splash's on-top state and status text behind, so that the checks show ShowAbout
    // replacing them.
    info.SetTopmost(true);
    info.SetStatus(Text(107));
    info.CloseSplash();
    info.ShowAbout(false, QChar());
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.windowTitle(), Text(100));
    EXPECT_EQ(Label(0), PlayerVersionLine());
    EXPECT_FALSE(info.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Button(1)->isVisible());
    EXPECT_FALSE(Button(0)->isVisible());
    Button(1)->click();
    EXPECT_FALSE(info.isVisible());
}

TEST_F(InfoWindowTest, APromotionCannotBeClosedAndStaysOnTop) {
    info.ShowAbout(true, QChar(u'3'));
    EXPECT_FALSE(Button(1)->isVisible());
    EXPECT_TRUE(info.windowFlags() & Qt::WindowStaysOnTopHint);
    // The close is refused in this state, so the test ends with Unload.
    info.close();
    EXPECT_TRUE(info.isVisible());
    info.Unload();
}

TEST_F(InfoWindowTest, FlatButtons) {
    // The state before the call, so that the flat look is known to come from MakeButtonsFlat.
    EXPECT_FALSE(Button(0)->isFlat());
    info.MakeButtonsFlat();
    EXPECT_TRUE(Button(0)->isFlat());
    EXPECT_TRUE(Button(1)->isFlat());
}

} // namespace
