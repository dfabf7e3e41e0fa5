/*
 * Shows the preset slots beside a list of settings groups and turns clicks into calls on the
 * player's Presets. The constructor builds the controls, has the presets read and ticks the
 * standard rows. Buttons and popup menus both end in eButton_Click, which works on the chosen slot
 * and the ticked rows and then shows the slots again where they may have changed. Rows of the
 * settings list stand in the order of Presets::Rows(), so a row number means the same in both.
 * ManagerOpen in Presets is true from construction until the window closes.
 */
#include "settings/frmPreset.h"

#include "base/TextTable.h"
#include "core/Player.h"
#include "settings/Presets.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int SlotListWidth = 153;
// The designed inner size as the window opens; it is larger where the texts need more room.
constexpr QSize DesignedClient{497, 249};

QFont ListFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(8.25);
    return font;
}

} // namespace

frmPreset::frmPreset(Player& player, QWidget* parent) : QWidget(parent, Qt::Window), p_(player) {
    setObjectName(QStringLiteral("frmPreset"));
    // Closing destroys the window, so a pointer to it must not be used after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Text(600));
    const int labelTexts[3] = {601, 606, 607};
    for (int i = 0; i < 3; ++i) {
        eLabel[i] = new QLabel(Text(labelTexts[i]), this);
        eLabel[i]->setObjectName(QStringLiteral("eLabel%1").arg(i));
    }
    for (int i = 0; i < 2; ++i) {
        eList[i] = new QListWidget(this);
        eList[i]->setObjectName(QStringLiteral("eList%1").arg(i));
        eList[i]->setFont(ListFont());
        eList[i]->setContextMenuPolicy(Qt::CustomContextMenu);
    }
    eList[0]->setSelectionMode(QAbstractItemView::SingleSelection);
    eList[1]->setSelectionMode(QAbstractItemView::NoSelection);
    // The items are created empty here, one for each slot; ShowSlots merely sets their texts and
    // relies on their being there.
    for (int s = 0; s < Presets::Slots; ++s)
        eList[0]->addItem(QString());
    for (const PresetRow& row : Presets::Rows()) {
        auto* item = new QListWidgetItem(Presets::RowCaption(row), eList[1]);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    eText = new QLineEdit(Text(83), this);
    eText->setObjectName(QStringLiteral("eText"));
    for (int i = 0; i < 8; ++i) {
        // The captions skip two numbers that belong to labels: buttons 0 to 3 take texts 602 to
        // 605, buttons 4 to 7 take 608 to 611, while 606 and 607 are eLabel[1] and eLabel[2].
        eButton[i] = new QPushButton(Text(602 + i + (i >= 4 ? 2 : 0)), this);
        eButton[i]->setObjectName(QStringLiteral("eButton%1").arg(i));
        connect(eButton[i], &QPushButton::clicked, this, [this, i] { eButton_Click(i); });
    }

    // The popups: item k acts as button k / 2 (slots) or 4 + k / 2 (settings).
    slotMenu = new QMenu(this);
    settingsMenu = new QMenu(this);
    // Odd k gives a separator. k = 0, 2, 4 gives buttons 0, 1, 2 in the slot menu and 4, 5, 6 in
    // the settings menu, so close (3) and overwrite (7) are not offered there. The buttons must
    // exist by now, as the menus take their captions.
    for (int k = 0; k < 5; ++k) {
        if (k % 2 == 1) {
            slotMenu->addSeparator();
            settingsMenu->addSeparator();
            continue;
        }
        const int slotButton = k / 2, settingsButton = 4 + k / 2;
        slotMenu->addAction(eButton[slotButton]->text(), this,
                            [this, slotButton] { eButton_Click(slotButton); });
        settingsMenu->addAction(eButton[settingsButton]->text(), this,
                                [this, settingsButton] { eButton_Click(settingsButton); });
    }
    // For a scrolling list the reported position is relative to the viewport, so the viewport maps
    // it to the screen.
    connect(eList[0], &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { slotMenu->popup(eList[0]->viewport()->mapToGlobal(at)); });
    connect(eList[1], &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { settingsMenu->popup(eList[1]->viewport()->mapToGlobal(at)); });

    p_.presets.ManagerOpen = true;
    // The presets are read before ShowSlots, which takes its titles from them.
    p_.presets.GetPresets();
    ShowSlots();
    eButton_Click(5); // the standard selection

    // The slots with their four buttons below on the left; on the right the title, the settings
    // list (wide enough for its longest row) and its four buttons side by side. The lists take
    // what a larger window gives.
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(eLabel[0]);
    left->addWidget(eList[0], 1);
    left->addSpacing(6);
    for (int i = 0; i < 4; ++i)
        left->addWidget(eButton[i]);
    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(eLabel[1]);
    right->addWidget(eText);
    right->addSpacing(5);
    right->addWidget(eLabel[2]);
    // Room for the longest row, the frame on both sides, a vertical scroll bar and 4 pixels to
    // spare. A row of 300 with a frame of 1 and a bar of 16 gives 322, just above the least width
    // of 321.
    const int rowsWidth = eList[1]->sizeHintForColumn(0) + 2 * eList[1]->frameWidth() +
                          eList[1]->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, eList[1]) + 4;
    eList[1]->setMinimumWidth(std::max(321, rowsWidth));
    eList[1]->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    right->addWidget(eList[1], 1);
    right->addSpacing(5);
    auto* settingsButtons = new QHBoxLayout;
    settingsButtons->setSpacing(0);
    for (int i = 4; i < 8; ++i)
        settingsButtons->addWidget(eButton[i], 1);
    right->addLayout(settingsButtons);
    // This must come before the slot column is measured below, which reads these minimum widths. A
    // longer caption, say 170 wide, then widens the column from 153 to 170.
    for (QPushButton* button : eButton)
        button->setMinimumSize(std::max(81, button->sizeHint().width()), 25);
    int slotColumn = SlotListWidth;
    for (int i = 0; i < 4; ++i)
        slotColumn = std::max(slotColumn, eButton[i]->minimumWidth());
    eList[0]->setFixedWidth(slotColumn);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(7);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // Width and height grow separately: a hint of 520 x 230 opens at 520 x 249. The layout has to
    // be complete here, as the hint comes from it.
    resize(DesignedClient.expandedTo(minimumSizeHint()));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmPreset::~frmPreset() = default;

void frmPreset::ShowSlots() {
    for (int s = 0; s < Presets::Slots; ++s) {
        // A slot without a title shows text 82 instead. Changing texts in place leaves the
        // selection as it was.
        const std::optional<QString>& title = p_.presets.Title(s);
        eList[0]->item(s)->setText(title ? *title : Text(82));
    }
}

int frmPreset::ChosenSlot() const {
    const QList<QListWidgetItem*> chosen = eList[0]->selectedItems();
    return chosen.size() == 1 ? eList[0]->row(chosen.front()) : -1;
}

void frmPreset::Choose(int slot) {
    // A slot of -1, as ChosenSlot gives it when nothing is chosen, leaves the selection alone.
    if (slot >= 0) eList[0]->item(slot)->setSelected(true);
}

std::vector<bool> frmPreset::TickedRows() const {
    std::vector<bool> rows;
    for (int r = 0; r < eList[1]->count(); ++r)
        rows.push_back(eList[1]->item(r)->checkState() == Qt::Checked);
    return rows;
}

void frmPreset::Tick(bool (*rule)(int row)) {
    for (int r = 0; r < eList[1]->count(); ++r)
        eList[1]->item(r)->setCheckState(rule(r) ? Qt::Checked : Qt::Unchecked);
}

void frmPreset::eButton_Click(int index) {
    // The slot is read before anything changes, so that the same row can be chosen again at the
    // end. Cases that break go on to show the slots again; cases that return leave the slot list
    // untouched. Load, delete and overwrite do nothing without a chosen slot.
    const int slot = ChosenSlot();
    Presets& presets = p_.presets;
    switch (index) {
    case 0:
        if (slot < 0) return;
        presets.Load(slot);
        presets.GetPresets();
        break;
    case 1:
        presets.GetPresets();
        break;
    case 2:
        if (slot < 0) return;
        presets.Delete(slot);
        break;
    case 3:
        close();
        return;
    case 4:
        Tick([](int) { return true; });
        return;
    case 5:
        // The row number indexes Presets::Rows() directly, which holds because the constructor
        // added the items in that order.
        Tick([](int r) { return Presets::Rows()[r].standard; });
        return;
    case 6:
        Tick([](int) { return false; });
        return;
    case 7:
        if (slot < 0) return;
        // Passes one flag per settings row, in the order of Presets::Rows(), with the title as it
        // stands in the text box.
        presets.Store(slot, eText->text(), TickedRows());
        break;
    default:
        return;
    }
    ShowSlots();
    Choose(slot);
}

void frmPreset::Unload() {
    close();
}

void frmPreset::closeEvent(QCloseEvent* event) {
    // The close button and Unload both go through close() and so arrive here, as does the window's
    // close box; the flag is cleared in this one place.
    p_.presets.ManagerOpen = false;
    QWidget::closeEvent(event);
}
