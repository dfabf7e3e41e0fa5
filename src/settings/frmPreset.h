// The preset manager: the ten slots on the left with "&Load", "&Refresh", "&Delete" and "&Close";
// on the right the title to store under, the settings groups to store (check boxes) with
// "Select &all", "Select &standart", "Select &none", and "&Overwrite", which stores the current
// settings of the ticked groups in the chosen slot. Right clicks on the lists pop up their buttons.
#pragma once

#include <QWidget>
#include <vector>

class Player;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

class frmPreset : public QWidget {
    Q_OBJECT
public:
    explicit frmPreset(Player& player, QWidget* parent = nullptr);
    ~frmPreset() override;

    // The buttons: 0 load, 1 refresh, 2 delete, 3 close, 4 select all, 5 standard, 6 none,
    // 7 overwrite.
    void eButton_Click(int index);
    // The slots were read again: the list shows them, the chosen row stays chosen.
    void ShowSlots();
    // The ticked rows of the settings list, in its order.
    std::vector<bool> TickedRows() const;
    // The player ends: the window goes.
    void Unload();

    QLabel* eLabel[3] = {};
    QListWidget* eList[2] = {};
    QPushButton* eButton[8] = {};
    QLineEdit* eText = nullptr;
    QMenu* slotMenu = nullptr;     // pops up over eList(0)
    QMenu* settingsMenu = nullptr; // pops up over eList(1)

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The one chosen slot, -1 when none.
    int ChosenSlot() const;
    void Choose(int slot);
    void Tick(bool (*rule)(int row));

    Player& p_;
};
