// The settings dialog's behaviour (frmSetup only shows it): what each control shows, filled from
// the settings table when the dialog opens, and what a change of each control does to its setting
// and beyond. Every change takes effect at once. The controls keep their window names and indices:
// eOptions(i) check boxes, eSndMode(i) drop-down lists, eText(i) skip text boxes.
#pragma once

#include "settings/ShellIntegration.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

class Player;

struct SetupControls {
    static constexpr int Options = 29;
    // The box of file type `type` (0..7, the positions of DisabledFiles): eOptions(11..17) for the
    // seven types of old, eOptions(28) for FLAC/Opus/AAC/WavPack.
    static constexpr int FileTypeBox(int type) { return type < 7 ? 11 + type : 28; }
    static constexpr int GlobalKeysBox = 7; // "Enable Ctrl+Alt+Playkeys"
    static constexpr int Lists = 5;
    static constexpr int Texts = 3;

    std::array<bool, Options> ticked{};
    std::array<bool, Options> optionEnabled{};
    std::array<QStringList, Lists> listItems;
    std::array<int, Lists> listIndex{};
    std::array<bool, Lists> listEnabled{};
    std::array<QString, Texts> text;
    std::array<bool, Texts> textEnabled{};
    bool closeEnabled = true;
    bool closeIsDefault = false;
    bool soundChoicesMarked = false; // cPic: the coloured mark behind the two sound lists
    QString outputNote;              // below the sound lists: what the output in use means
    // Where the desktop gives no program the keys of the whole desktop (Wayland), the Ctrl+Alt
    // box is disabled and says why here (its tool tip); empty where the keys work.
    QString globalKeysNote;
    bool enabled = true; // the main window disables the dialog (crossfade, sound reset)
    int page = 0;
};

class SetupDialog : public QObject {
    Q_OBJECT
public:
    SetupDialog(Player& player, ShellIntegration shell);

    // Fills every control from the settings and the desktop's files (under Loading).
    void Load();
    const SetupControls& Controls() const { return c_; }
    bool Loading() const { return loading_; }
    // Shows the settings again after something other than the dialog changed them (a preset was
    // applied): every control that shows a setting, but not the sound output and driver lists, the
    // shell boxes, the page or the mark.
    void ShowSettings();

    // The user's changes; ignored while Loading.
    void OptionClick(int index, bool ticked);
    void ListClick(int index, int choice);
    void TextChange(int index, const QString& text);
    // The page selector chose `page`.
    void ItemClick(int page);
    // Opened after a start that did not finish: the "Advanced" page with the sound lists marked.
    void MarkSoundChoices();
    // The main window enables or disables the dialog.
    void SetEnabled(bool enabled);
    // "&Close" and the close box end the dialog only while it is enabled.
    bool CanClose() const { return c_.enabled && c_.closeEnabled; }

    // The skip limit `value` (tenths of a minute) as its text box shows it, and a text box's text
    // as a limit (0..999).
    // The keys of the settings the dialog's boxes and lists stand for, by the kind of control:
    // check boxes (on/off), lists (a number) and the skip rows (a number), for the test that every
    // one names a setting of that kind.
    static QStringList OptionKeys();
    static QStringList ListKeys();
    static QStringList SkipKeys();
    static QString SkipText(int value);
    static int SkipLimit(const QString& text);

signals:
    // Some control changed; the window shows Controls() again.
    void controlsChanged();

private:
    void ReadSettings();
    void FillDriverList();
    void SoundChoice(int index, int choice);
    void ShellOption(int index, bool ticked);
    // The three shell boxes from what the desktop's files say.
    void ReadShellState();
    // The note below the sound lists: autodetect found no sound device.
    void ShowOutputNote();
    void FileTypeOption(int type, bool ticked);
    void SkipOption(int kind, bool ticked);
    void TrayListsEnabled();

    Player& p_;
    ShellIntegration shell_;
    SetupControls c_;
    bool loading_ = false;
    bool driversUsable_ = false; // the driver list holds drivers, not "<None>"
};
