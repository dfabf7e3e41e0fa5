#include "settings/frmPreset.h"

#include "base/TextTable.h"
#include "core/Player.h"
#include "settings/Presets.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {

constexpr int Margin = 8;        // left edge of the slot list, and the gap between the columns
constexpr int ButtonHeight = 25; // every button
constexpr int Gap = 24;          // from one slot button to the next, and from a label to its box
constexpr int SlotListWidth = 153;

// Designed places (pixels) as the window opens; a resize moves them by the rule in resizeEvent.
constexpr QSize DesignedClient{497, 249};

QFont ListFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(8.25);
    return font;
}

} // namespace

frmPreset::frmPreset(Player& player, QWidget* parent) : QWidget(parent, Qt::Window), p_(player) {
    setObjectName(QStringLiteral("frmPreset"));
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
        eButton[i] = new QPushButton(Text(602 + i + (i >= 4 ? 2 : 0)), this);
        eButton[i]->setObjectName(QStringLiteral("eButton%1").arg(i));
        connect(eButton[i], &QPushButton::clicked, this, [this, i] { eButton_Click(i); });
    }

    // The popups: item k acts as button k / 2 (slots) or 4 + k / 2 (settings).
    slotMenu = new QMenu(this);
    settingsMenu = new QMenu(this);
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
    connect(eList[0], &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { slotMenu->popup(eList[0]->viewport()->mapToGlobal(at)); });
    connect(eList[1], &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { settingsMenu->popup(eList[1]->viewport()->mapToGlobal(at)); });

    p_.presets.ManagerOpen = true;
    p_.presets.GetPresets();
    ShowSlots();
    eButton_Click(5); // the standard selection

    resize(DesignedClient);
    setMinimumSize(SlotListWidth + 2 * Margin, 4 * Gap + Margin + 40);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmPreset::~frmPreset() = default;

void frmPreset::ShowSlots() {
    for (int s = 0; s < Presets::Slots; ++s) {
        const std::optional<QString>& title = p_.presets.Title(s);
        eList[0]->item(s)->setText(title ? *title : Text(82));
    }
}

int frmPreset::ChosenSlot() const {
    const QList<QListWidgetItem*> chosen = eList[0]->selectedItems();
    return chosen.size() == 1 ? eList[0]->row(chosen.front()) : -1;
}

void frmPreset::Choose(int slot) {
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
        Tick([](int r) { return Presets::Rows()[r].standard; });
        return;
    case 6:
        Tick([](int) { return false; });
        return;
    case 7:
        if (slot < 0) return;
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
    p_.presets.ManagerOpen = false;
    QWidget::closeEvent(event);
}

// The right column takes what the slot list leaves; its four buttons share its width; both lists
// take the height above their buttons.
void frmPreset::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    const int right = std::max(0, w - 3 * Margin - SlotListWidth);
    const int rightLeft = 2 * Margin + SlotListWidth;
    const int buttonsTop = std::max(0, h - Margin - ButtonHeight);
    eLabel[0]->setGeometry(Margin, Margin, SlotListWidth, 16);
    const int slotButtonsTop = std::max(Margin + 16, h - Margin - 3 * Gap - ButtonHeight);
    eList[0]->setGeometry(Margin, Margin + 16, SlotListWidth, std::max(0, slotButtonsTop - Margin - 16 - 6));
    for (int i = 0; i < 4; ++i)
        eButton[i]->setGeometry(Margin, slotButtonsTop + i * Gap, SlotListWidth, ButtonHeight);
    eLabel[1]->setGeometry(rightLeft, Margin, right, 16);
    eText->setGeometry(rightLeft, Margin + 16, right, 19);
    eLabel[2]->setGeometry(rightLeft, Margin + 40, right, 16);
    const int listTop = Margin + 56;
    eList[1]->setGeometry(rightLeft, listTop, right, std::max(0, buttonsTop - listTop - 5));
    for (int i = 0; i < 4; ++i) {
        const int left = rightLeft + right * i / 4;
        eButton[4 + i]->setGeometry(left, buttonsTop, rightLeft + right * (i + 1) / 4 - left, ButtonHeight);
    }
}
