// The autorefresh setup window: the list of autorefresh directories (a ticked box includes the
// subdirectories), the refresh interval, and "&Add", "&Remove", "Remo&ve all", "&Close". Folders
// dropped from a file manager are added. It edits a working copy; closing it applies the changes.
#pragma once

#include "playlist/AutoRefreshSetup.h"

#include <QDialog>

class Player;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmAutoRefresh : public QDialog {
    Q_OBJECT
public:
    explicit frmAutoRefresh(Player& player, QWidget* parent = nullptr);

    AutoRefreshSetup& setup() { return setup_; }
    // The session ends: the window closes and nothing of it is applied.
    void Cancel();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void eButton_Click(int index);
    void AddDirectory();
    void ShowList(int current);
    void ShowLimits();
    void ItemChanged(QListWidgetItem* item);

    Player& p_;
    AutoRefreshSetup setup_;
    QLabel* lLabel[2] = {};
    QListWidget* lDirList = nullptr;
    QCheckBox* eOptions = nullptr;
    QLineEdit* eText = nullptr;
    QPushButton* eButton[4] = {};
    bool filling_ = false; // the list is being filled: box changes are not the user's
    bool closing_ = false; // the close runs (its refresh lets events run)
};
