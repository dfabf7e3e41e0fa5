// The custom playlist window: search strings, one a line, become a group of the songs they find
// (CustomPlaylist::CreatePList).
#pragma once

#include <QWidget>

class Player;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class frmCPList : public QWidget {
    Q_OBJECT
public:
    frmCPList(Player& player, QWidget* owner);
    ~frmCPList() override;

    QPlainTextEdit* eText = nullptr;
    QCheckBox* eCheck = nullptr;
    QPushButton* eButton[2] = {}; // "&Ok", "&Cancel"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Ok();

    Player& p_;
};
