// The autorefresh setup window offscreen: what it shows on opening, folders dropped on its list
// (synthetic drops carrying text/uri-list), the boxes, the buttons, and closing.
#include "base/FileName.h"
#include "base/TextTable.h"
#include "playlist/frmAutoRefresh.h"
#include "support/PlayerFixture.h"
#include "support/TestApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <sys/stat.h>
#include <unistd.h>

class AutoRefreshWindowTest : public PlayerFixture {
protected:
    AutoRefreshWindowTest() {
        TestApplication<QApplication>("autorefresh_window_tests");
        music = dir.filePath(QStringLiteral("Music"));
        for (const char* sub : {"Rock", "Jazz"})
            QDir().mkpath(music + u'/' + QLatin1String(sub));
        WriteFile(QStringLiteral("Music/Rock/x.ogg"), "x");
        WriteFile(QStringLiteral("Music/Jazz/j.wav"), "x");
        p().settings.AutoPlay = false;
    }
    void Open() {
        window = new frmAutoRefresh(p());
        window->show();
        lDirList = window->findChild<QListWidget*>(QStringLiteral("lDirList"));
        eOptions = window->findChild<QCheckBox*>(QStringLiteral("eOptions"));
        eText = window->findChild<QLineEdit*>(QStringLiteral("eText"));
        for (int i = 0; i < 4; ++i)
            eButton[i] = window->findChild<QPushButton*>(QStringLiteral("eButton%1").arg(i));
    }
    ~AutoRefreshWindowTest() override { delete window.data(); }
    // Drops `urls` on the list as a file manager does; true when the drop was taken.
    bool Drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = lDirList->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lDirList->viewport(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lDirList->viewport(), &drop);
        return drop.isAccepted();
    }
    QStringList Rows() const {
        QStringList rows;
        for (int i = 0; i < lDirList->count(); ++i)
            rows << (lDirList->item(i)->checkState() == Qt::Checked ? "+" : "-") + lDirList->item(i)->text();
        return rows;
    }
    QString music;
    QPointer<frmAutoRefresh> window;
    QListWidget* lDirList = nullptr;
    QCheckBox* eOptions = nullptr;
    QLineEdit* eText = nullptr;
    QPushButton* eButton[4] = {};
};

TEST_F(AutoRefreshWindowTest, ShowsTheListAndTheIntervalItWasOpenedWith) {
    p().autoRefresh.MergeFromFile(music + "/Rock", false);
    p().autoRefresh.RefreshMinutes = 15;
    Open();
    EXPECT_EQ(window->windowTitle(), Text(480));
    EXPECT_EQ(Rows(), QStringList{"-" + music + "/Rock"});
    EXPECT_TRUE(eOptions->isChecked());
    EXPECT_EQ(eText->text(), "15");
    EXPECT_TRUE(eText->isEnabled());
    // Clearing the box disables the number and puts back the default.
    eOptions->setChecked(false);
    EXPECT_FALSE(eText->isEnabled());
    EXPECT_EQ(eText->text(), "60");
}

TEST_F(AutoRefreshWindowTest, DroppedFoldersJoinTheListFilesDoNot) {
    Open();
    EXPECT_FALSE(eOptions->isChecked());
    EXPECT_FALSE(eText->isEnabled());
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(music + "/Rock"), QUrl::fromLocalFile(music + "/Rock/x.ogg")}));
    EXPECT_EQ(Rows(), QStringList{"+" + music + "/Rock"});
    // A folder around it comes without subfolders; ticking its box covers the inner one.
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(music)}));
    EXPECT_EQ(Rows(), (QStringList{"-" + music, "+" + music + "/Rock"}));
    lDirList->item(0)->setCheckState(Qt::Checked);
    QApplication::processEvents();
    EXPECT_EQ(Rows(), QStringList{"+" + music});
    // A drag of anything but files is not taken.
    QMimeData text;
    text.setText(QStringLiteral("/tmp"));
    QDragEnterEvent enter(lDirList->viewport()->rect().center(), Qt::CopyAction, &text, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(lDirList->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST_F(AutoRefreshWindowTest, DroppedNamesKeepTheirBytesAndOtherHostsAreLeftOut) {
    const QByteArray odd = EncodeFileName(music) + "/caf\xE9";
    ASSERT_EQ(::mkdir(odd.constData(), 0755), 0); // made by its bytes: Qt would write other bytes
    Open();
    ASSERT_TRUE(Drop({QUrl::fromEncoded("file://" + odd.toPercentEncoding("/")),
                      QUrl(QStringLiteral("file://elsewhere.example") + music + "/Rock"),
                      QUrl(QStringLiteral("https://example.org") + music + "/Jazz")}));
    ASSERT_EQ(lDirList->count(), 1);
    ASSERT_EQ(window->setup().Dirs.size(), 1u);
    EXPECT_EQ(EncodeFileName(window->setup().Dirs[0]), odd); // the name's bytes, not replacement characters
    ::rmdir(odd.constData()); // the temporary folder's removal reads names as text
}

TEST_F(AutoRefreshWindowTest, ButtonsRemoveAndCloseAppliesAndScans) {
    p().autoRefresh.MergeFromFile(music + "/Jazz", true);
    Open();
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(music + "/Rock")}));
    ASSERT_TRUE(Drop({QUrl::fromLocalFile(music)}));
    EXPECT_EQ(Rows(), (QStringList{"-" + music, "+" + music + "/Jazz", "+" + music + "/Rock"}));
    lDirList->setCurrentRow(0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier); // Delete removes the row
    QApplication::sendEvent(lDirList, &del);
    lDirList->setCurrentRow(0);
    eButton[1]->click(); // "&Remove" the Jazz row
    EXPECT_EQ(Rows(), QStringList{"+" + music + "/Rock"});
    eOptions->setChecked(true);
    eText->setText(QStringLiteral("5"));

    // "&Close" is refused while a playlist operation runs.
    p().guards.Working = true;
    eButton[3]->click();
    EXPECT_TRUE(window && window->isVisible());
    p().guards.Working = false;
    eButton[3]->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(p().autoRefresh.AutoRefreshSetupOpen);
    EXPECT_EQ(p().autoRefresh.RefreshMinutes, 5);
    EXPECT_EQ(p().autoRefresh.RefreshDir, std::vector<QString>{music + "/Rock"});
    ASSERT_EQ(p().playlist.EntryCount(), 2);
    EXPECT_EQ(p().playlist.Path(1), music + "/Rock/x.ogg");

    // "Remo&ve all" empties the list; closing then drops the refreshed entries.
    Open();
    eButton[2]->click();
    EXPECT_EQ(lDirList->count(), 0);
    window->close();
    EXPECT_EQ(p().playlist.EntryCount(), 0);
}
