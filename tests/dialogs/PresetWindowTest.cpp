// The preset manager: its lists and the standard selection as it opens, storing, applying and
// deleting through its buttons and popups, and the layout on resizing.
#include "base/TextTable.h"
#include "settings/Presets.h"
#include "settings/frmPreset.h"
#include "support/PlayerFixture.h"
#include "support/TestApplication.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class PresetWindow : public PlayerFixture {
protected:
    static void SetUpTestSuite() { TestApplication<QApplication>("dialog_window_tests"); }
    void SetUp() override {
        WriteFile(QStringLiteral("velloria.ps1"), "Name=Evening\r\nVolume=40\r\n");
        ASSERT_TRUE(Start());
        manager = new frmPreset(p());
        manager->show();
    }
    void TearDown() override { delete manager; }
    QStringList SlotRows() const {
        QStringList rows;
        for (int r = 0; r < manager->eList[0]->count(); ++r)
            rows << manager->eList[0]->item(r)->text();
        return rows;
    }
    std::vector<int> TickedRows() const {
        std::vector<int> rows;
        const std::vector<bool> ticked = manager->TickedRows();
        for (size_t r = 0; r < ticked.size(); ++r)
            if (ticked[r]) rows.push_back(static_cast<int>(r));
        return rows;
    }
    void ChooseSlot(int slot) { manager->eList[0]->setCurrentRow(slot); }
    static QAction* Item(QMenu* menu, int k) { return menu->actions().at(k); }

    QPointer<frmPreset> manager;
};

TEST_F(PresetWindow, OpensWithTheSlotsAndTheStandardSelection) {
    const QString empty = Text(82);
    EXPECT_EQ(SlotRows(),
              (QStringList{empty, "Evening", empty, empty, empty, empty, empty, empty, empty, empty}));
    EXPECT_EQ(TickedRows(), (std::vector<int>{0, 2, 4, 5, 6, 7, 9, 12, 16}));
    EXPECT_EQ(manager->eList[1]->item(9)->text(), QStringLiteral("Allow file deleting (Shift+Del)"));
    EXPECT_EQ(manager->eText->text(), Text(83));
    EXPECT_TRUE(p().presets.ManagerOpen);

    // The popups: separators between, each item acting as its button.
    for (QMenu* menu : {manager->slotMenu, manager->settingsMenu}) {
        ASSERT_EQ(menu->actions().size(), 5);
        EXPECT_TRUE(Item(menu, 1)->isSeparator() && Item(menu, 3)->isSeparator());
    }
    Item(manager->settingsMenu, 0)->trigger();
    EXPECT_EQ(TickedRows().size(), Presets::Rows().size());
    Item(manager->settingsMenu, 4)->trigger();
    EXPECT_TRUE(TickedRows().empty());
    Item(manager->settingsMenu, 2)->trigger();
    EXPECT_EQ(TickedRows(), (std::vector<int>{0, 2, 4, 5, 6, 7, 9, 12, 16}));
}

TEST_F(PresetWindow, StoresAppliesAndDeletesTheChosenSlot) {
    // Nothing chosen: the slot buttons do nothing.
    manager->eButton[7]->click();
    manager->eButton[2]->click();
    EXPECT_TRUE(QFile::exists(AppPath(QStringLiteral("velloria.ps1"))));

    ChooseSlot(3);
    manager->eButton[6]->click(); // none
    manager->eList[1]->item(1)->setCheckState(Qt::Checked);
    manager->eText->setText(QStringLiteral("  Loud"));
    p().settings.Volume = 250;
    manager->eButton[7]->click();
    EXPECT_EQ(SlotRows().at(3), QStringLiteral("Loud"));
    EXPECT_EQ(manager->eList[0]->currentRow(), 3);
    EXPECT_EQ(p().window.Menu(QStringLiteral("mOLoadPSet"), 7).Caption, QStringLiteral("&Loud"));
    EXPECT_TRUE(p().window.Menu(QStringLiteral("mOLoadPSet"), 6).Visible); // separator after slot 2

    p().settings.Volume = 10;
    ChooseSlot(1);
    Item(manager->slotMenu, 0)->trigger(); // load "Evening"
    EXPECT_EQ(p().settings.Volume, 40);
    ChooseSlot(3);
    manager->eButton[0]->click();
    EXPECT_EQ(p().settings.Volume, 250);

    Item(manager->slotMenu, 4)->trigger(); // delete slot 3
    EXPECT_FALSE(QFile::exists(AppPath(QStringLiteral("velloria.ps3"))));
    EXPECT_EQ(SlotRows().at(3), Text(82));
    EXPECT_EQ(manager->eList[0]->currentRow(), 3);
    EXPECT_FALSE(p().window.Menu(QStringLiteral("mOLoadPSet"), 7).Visible);

    // A file put there from outside shows after "&Refresh".
    WriteFile(QStringLiteral("velloria.ps9"), "NAME=Outside\r\n");
    Item(manager->slotMenu, 2)->trigger();
    EXPECT_EQ(SlotRows().at(9), QStringLiteral("Outside"));

    manager->eButton[3]->click();
    EXPECT_FALSE(manager->isVisible());
    EXPECT_FALSE(p().presets.ManagerOpen);
}

// A larger window gives its room to the settings list; the slot list keeps its width; the buttons
// stay at the bottom, the four settings buttons side by side under their list. The window opens no
// smaller than designed and cannot be made smaller than its texts need.
TEST_F(PresetWindow, ALargerWindowGivesItsRoomToTheSettingsList) {
    EXPECT_GE(manager->width(), 497);
    EXPECT_GE(manager->height(), 249);
    const QSize opened = manager->size();
    const int openedList = manager->eList[1]->width();
    const int slotListWidth = manager->eList[0]->width();
    manager->resize(opened + QSize(300, 200));
    QApplication::processEvents();
    const QRect settings = manager->eList[1]->geometry();
    EXPECT_EQ(settings.width(), openedList + 300);
    EXPECT_EQ(manager->eList[0]->width(), slotListWidth);
    int x = settings.left();
    for (int i = 4; i < 8; ++i) {
        const QRect b = manager->eButton[i]->geometry();
        EXPECT_EQ(b.left(), x) << "button " << i;
        EXPECT_EQ(b.bottom(), manager->height() - 8 - 1);
        EXPECT_GT(b.top(), settings.bottom());
        x = b.right() + 1;
    }
    EXPECT_EQ(x, settings.right() + 1);
    EXPECT_EQ(manager->eButton[3]->geometry().bottom(), manager->height() - 8 - 1);
    EXPECT_GT(manager->eButton[0]->geometry().top(), manager->eList[0]->geometry().bottom());

    manager->resize(300, 200);
    QApplication::processEvents();
    EXPECT_GE(manager->width(), manager->minimumSizeHint().width());
    EXPECT_GE(manager->height(), manager->minimumSizeHint().height());
}

} // namespace
