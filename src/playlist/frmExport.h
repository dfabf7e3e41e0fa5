// The export window: the playlist as a plain text file or a simple HTML page
// (PlaylistExport::ExportPlEx).
#pragma once

#include <QWidget>

class Player;
class QCheckBox;
class QPushButton;
class QRadioButton;

class frmExport : public QWidget {
    Q_OBJECT
public:
    frmExport(Player& player, QWidget* owner);
    ~frmExport() override;

    QRadioButton* eSelect[4] = {}; // plain text, simple HTML, and the two styles that cannot be chosen
    QCheckBox* eCheck = nullptr;
    QPushButton* eButton[2] = {}; // "&Export...", "&Close"

private:
    void Export();

    Player& p_;
};
