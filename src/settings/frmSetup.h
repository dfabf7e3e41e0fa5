// The settings dialog: three pages chosen by the page selector kwMenuA1, every control shown from
// SetupDialog and every change handed to it. Closing works only while the dialog is enabled.
#pragma once

#include "settings/SetupDialog.h"

#include <QDialog>
#include <array>

class Player;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class kwMenuA;

class frmSetup : public QDialog {
    Q_OBJECT
public:
    frmSetup(Player& player, ShellIntegration shell, QWidget* parent = nullptr);

    SetupDialog& dialog() { return dialog_; }
    // Opened after a start that did not finish: page 2 with the sound lists marked.
    void MarkSoundChoices();
    // The settings changed elsewhere (a preset was applied): the controls show them again.
    void ShowSettings() { dialog_.ShowSettings(); }
    // The main window enables or disables the dialog (crossfade, sound reset).
    void SetDialogEnabled(bool enabled);
    // The session ends: the dialog closes even while it is disabled.
    void ForceClose();

    // The controls by their window names, for the window tests.
    kwMenuA* kwMenuA1 = nullptr;
    QPushButton* eButton = nullptr;
    std::array<QFrame*, 3> eFrame{};
    std::array<QCheckBox*, SetupControls::Options> eOptions{};
    std::array<QComboBox*, SetupControls::Lists> eSndMode{};
    std::array<QLineEdit*, SetupControls::Texts> eText{};
    // The mark behind the two sound lists: their highlighted background after a failed start.
    QWidget* cPic = nullptr;
    QLabel* outputNote_ = nullptr; // below the sound lists: no sound device was found

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PageColumn;
    QLabel* Label(int page, int caption);
    QCheckBox* Option(int page, int index, int caption);
    QComboBox* List(int page, int index);
    QLayout* FileTypeOptions();
    void FitPageSelector();
    static int TextRoom(const QCheckBox* box, int width);
    // Shows SetupDialog's controls (their own change signals held back meanwhile).
    void ShowControls();

    SetupDialog dialog_;
    bool forced_ = false;             // closing whatever the dialog's state
    QStackedLayout* pages_ = nullptr; // shows the frame of the page chosen
};
