/*
 * Keeps c_, the picture of what the set-up controls show, in step with the player's settings, and
 * carries out a change as soon as it is made. Load builds the whole picture, with loading_ set so
 * that the click and text handlers ignore what arrives meanwhile. After that a handler updates c_,
 * stores through the settings table, starts whatever the setting affects and emits
 * controlsChanged. The log-in and file registration boxes have no field in Settings: their state
 * is read back from the shell integration after each attempt to change it.
 */
#include "settings/SetupDialog.h"

#include "base/LenientNumber.h"
#include "base/TextTable.h"
#include "core/Player.h"
#include "settings/SettingMarks.h"
#include "settings/SettingsLine.h"
#include "settings/SettingsTable.h"

#include <type_traits>

namespace {

// The index is the control's position in the arrays of c_. The key must exist in the settings
// table, because Row dereferences what it finds without a test.
struct ControlSetting {
    int index;
    const char* key;
};

// The check boxes that stand for an on/off setting.
constexpr ControlSetting OptionSettings[] = {
    {1, "AutoPlay"},       {6, "MouseGestures"},    {7, "GlobalPlayKeys"},     {8, "ShowTrayIcon"},
    {9, "MinimizeToTray"}, {10, "DeleteFiles"},     {18, "IgnoreUnderscored"}, {22, "CheckAccurateStreams"},
    {23, "GetMP3Format"},  {26, "ShowElapsedTime"}, {27, "AlwaysShowTitle"},
};
// The drop-down lists: the setting is the list index.
constexpr ControlSetting ListSettings[] = {
    {0, "OutputMode"},    {1, "SoundCard"},      {2, "PlaylistDoubleClick"},
    {3, "TrayLeftClick"}, {4, "TrayRightClick"},
};
// Lists 0 and 1 choose the sound output and driver: they follow the engine (FillDriverList).
constexpr int FirstSettingList = 2;
// Skip rows k = 1..3: check box eOptions(18 + k), text box eText(k - 1).
constexpr const char* SkipSettings[] = {"SkipStreams", "SkipTrackers", "SkipCDAudio"};
constexpr int FirstSkipBox = 19;
constexpr int RunAtLogin = 0, RegisterPlaylists = 2, DefaultProgram = 3;
constexpr int GlobalKeysBox = SetupControls::GlobalKeysBox;

// The file type whose box is eOptions(index), or -1.
int FileTypeOf(int index) {
    // Searching through FileTypeBox keeps the layout of these boxes defined in one place.
    for (int type = 0; type < FileTypeCount; ++type)
        if (SetupControls::FileTypeBox(type) == index) return type;
    return -1;
}

const SettingRow& Row(const char* key) {
    return *FindSetting(QString::fromLatin1(key));
}

// Takes both table shapes: rows with a key member, and bare strings as in SkipSettings.
template <class Rows> QStringList KeysOf(const Rows& rows) {
    QStringList keys;
    for (const auto& row : rows) {
        if constexpr (std::is_same_v<std::decay_t<decltype(row)>, ControlSetting>)
            keys << QLatin1String(row.key);
        else
            keys << QLatin1String(row);
    }
    return keys;
}

// A nullptr is an expected answer: it tells OptionClick that the box belongs to another group.
const char* KeyOf(std::span<const ControlSetting> table, int index) {
    for (const ControlSetting& s : table)
        if (s.index == index) return s.key;
    return nullptr;
}

// The order of the ids matters, since the position in the list is the number stored as the
// setting.
QStringList Texts(std::initializer_list<int> ids) {
    QStringList texts;
    for (const int id : ids)
        texts << Text(id);
    return texts;
}

} // namespace

SetupDialog::SetupDialog(Player& player, ShellIntegration shell) : p_(player), shell_(std::move(shell)) {}

QStringList SetupDialog::OptionKeys() {
    return KeysOf(OptionSettings);
}

QStringList SetupDialog::ListKeys() {
    return KeysOf(ListSettings);
}

QStringList SetupDialog::SkipKeys() {
    return KeysOf(SkipSettings);
}

// Limits are tenths of a minute: 50 shows as "5", 55 as "5.5". The sign is dropped, as -70 means
// "off, with 7 minutes on offer" and the check box shows the off part.
QString SetupDialog::SkipText(int value) {
    const int magnitude = std::abs(value);
    return magnitude % 10 == 0 ? QString::number(magnitude / 10)
                               : QStringLiteral("%1.%2").arg(magnitude / 10).arg(magnitude % 10);
}

// The way back from SkipText: "5.5" gives 55, and "1.25" gives 12 because the rest is cut off.
// Zero and negative entries give 0, which is off.
int SetupDialog::SkipLimit(const QString& text) {
    const double tenths = LeadingNumber(text) * 10;
    if (tenths <= 0) return 0;
    return std::min(TruncatedInt(tenths).value_or(999), 999);
}

void SetupDialog::Load() {
    loading_ = true;
    const Settings& s = p_.settings;
    // The enabled state is set from outside through SetEnabled, so it has to outlive the
    // rebuilding of c_.
    const bool enabled = c_.enabled;
    c_ = SetupControls{};
    c_.enabled = enabled;
    c_.optionEnabled.fill(true);
    if (!p_.system.keys->Available()) {
        c_.optionEnabled[GlobalKeysBox] = false;
        c_.globalKeysNote = Text(700);
    }
    // Everything is enabled first; FillDriverList, ReadSettings and ReadShellState then grey out
    // single controls, so these fills must come before them.
    c_.textEnabled.fill(true);
    c_.listEnabled.fill(true);

    // The number of entries matches the range in the settings table: five for OutputMode 0 to 4,
    // three for PlaylistDoubleClick 0 to 2, seven for TrayLeftClick 0 to 6 and three for
    // TrayRightClick 0 to 2.
    c_.listItems[0] = Texts({510, 511, 512, 513, 514});
    c_.listItems[2] = Texts({531, 532, 533});
    c_.listItems[3] = Texts({550, 551, 552, 553, 554, 555, 556});
    c_.listItems[4] = Texts({550, 554, 555});
    c_.listIndex[0] = s.OutputMode;
    FillDriverList();
    ShowOutputNote();
    ReadSettings();

    ReadShellState();
    loading_ = false;
    emit controlsChanged();
}

// Refreshes the controls that mirror Settings, without asking for the drivers or the shell state
// again. Lists 0 and 1 keep what they show.
void SetupDialog::ShowSettings() {
    ReadSettings();
    emit controlsChanged();
}

void SetupDialog::ReadSettings() {
    const Settings& s = p_.settings;
    for (const ControlSetting& list : ListSettings)
        if (list.index >= FirstSettingList)
            c_.listIndex[list.index] = std::get<int>(CurrentSettingValue(Row(list.key), s));
    TrayListsEnabled();
    for (const ControlSetting& option : OptionSettings)
        c_.ticked[option.index] = std::get<bool>(CurrentSettingValue(Row(option.key), s));
    // A tick means the type is refused. Positions missing from a short value count as admitted.
    for (int k = 0; k < FileTypeCount; ++k)
        c_.ticked[SetupControls::FileTypeBox(k)] =
            k < s.DisabledFiles.size() && s.DisabledFiles.at(k) == u'1';
    for (int k = 0; k < SetupControls::Texts; ++k) {
        const int limit = std::get<int>(CurrentSettingValue(Row(SkipSettings[k]), s));
        c_.text[k] = SkipText(limit);
        // The sign drives both controls: 50 gives a ticked box and an open text box with "5", -70
        // a cleared box and a greyed "7".
        c_.ticked[FirstSkipBox + k] = c_.textEnabled[k] = limit > 0;
    }
}

void SetupDialog::FillDriverList() {
    const SoundSetup::DeviceList drivers = p_.sound.FillDeviceList();
    c_.listItems[1] = drivers.names;
    // The flag is remembered because SoundChoice greys the list during a change and must
    // afterwards restore this state, not simply enable it.
    c_.listEnabled[1] = driversUsable_ = drivers.enabled;
    const int card = p_.settings.SoundCard;
    // A stored card beyond the end of the list shows as the first entry; the setting itself is
    // left alone.
    c_.listIndex[1] = card < drivers.names.size() ? card : 0;
}

void SetupDialog::TrayListsEnabled() {
    const bool tray = p_.settings.ShowTrayIcon || p_.settings.MinimizeToTray;
    c_.listEnabled[3] = c_.listEnabled[4] = tray;
}

// Finds out what the box stands for by trying the on/off settings, then the file types, then the
// skip rows; what remains goes to the shell options.
void SetupDialog::OptionClick(int index, bool ticked) {
    if (loading_ || index < 0 || index >= SetupControls::Options) return;
    c_.ticked[index] = ticked;
    Settings& s = p_.settings;
    if (const char* key = KeyOf(OptionSettings, index)) {
        const SettingRow& row = Row(key);
        // Has to be read before the store, which would make old and new equal. The store in turn
        // comes before the follow-up calls, since they are handed the player and not the new
        // value.
        const bool changed = std::get<bool>(CurrentSettingValue(row, s)) != ticked;
        StoreSettingValue(row, s, ticked);
        if (row.Is("GlobalPlayKeys")) {
            if (changed) p_.hotKeys.SetGlobalKeys();
        } else if (row.Is("ShowTrayIcon") || row.Is("MinimizeToTray")) {
            p_.tray.ShowTray();
            // Either of the two boxes can bring the tray lists to life or grey them, so both
            // clicks work it out again.
            TrayListsEnabled();
        } else if (row.Is("DeleteFiles")) {
            SettingMarks::ShowDeleteItems(p_);
        } else if (row.Is("GetMP3Format")) {
            SettingMarks::ShowFormatImage(p_);
            p_.window.SetToolTip(Control::eImage, FormatImage, Text(92));
            p_.layout.Form_Resize();
            p_.songInfo.ReadLate();
        }
    } else if (const int type = FileTypeOf(index); type >= 0) {
        FileTypeOption(type, ticked);
    } else if (index >= FirstSkipBox && index < FirstSkipBox + SetupControls::Texts) {
        SkipOption(index - FirstSkipBox, ticked);
    } else {
        ShellOption(index, ticked);
    }
    emit controlsChanged();
}

void SetupDialog::FileTypeOption(int type, bool ticked) {
    const SettingRow& row = Row("DisabledFiles");
    // Padding to eight characters makes position `type` exist even when the stored value is
    // shorter.
    QString disabled =
        std::get<QString>(CurrentSettingValue(row, p_.settings)).leftJustified(FileTypeCount, u'0');
    disabled[type] = ticked ? QLatin1Char('1') : QLatin1Char('0');
    // Refusing every type would leave nothing to play: the last one clicked stays admitted.
    if (disabled == QString(FileTypeCount, u'1')) {
        disabled[type] = QLatin1Char('0');
        // OptionClick has already ticked the box, so the tick is taken back as well; its
        // controlsChanged then shows the box cleared.
        c_.ticked[SetupControls::FileTypeBox(type)] = false;
    }
    StoreSettingValue(row, p_.settings, disabled);
}

void SetupDialog::SkipOption(int kind, bool ticked) {
    // A cleared box keeps the minutes on offer as a negative limit.
    const SettingRow& row = Row(SkipSettings[kind]);
    // Taking the magnitude first makes the result independent of the old sign: 50 cleared becomes
    // -50, and ticking again brings back 50.
    const int magnitude = std::abs(std::get<int>(CurrentSettingValue(row, p_.settings)));
    StoreSettingValue(row, p_.settings, ticked ? magnitude : -magnitude);
    c_.textEnabled[kind] = ticked;
}

void SetupDialog::TextChange(int index, const QString& text) {
    if (loading_ || index < 0 || index >= SetupControls::Texts) return;
    // Kept as typed and not passed through SkipText, so a half-typed "5." is not rewritten under
    // the user's hands.
    c_.text[index] = text;
    StoreSettingValue(Row(SkipSettings[index]), p_.settings, SkipLimit(text));
    emit controlsChanged();
}

void SetupDialog::ReadShellState() {
    c_.ticked[RunAtLogin] = shell_.RunsAtLogin();
    const ShellIntegration::Registration playlists = shell_.IsRegisteredFor();
    c_.ticked[RegisterPlaylists] = playlists.registered;
    c_.ticked[DefaultProgram] = playlists.registered && playlists.isDefault;
    // The box can be ticked while the player is registered but not yet the default; once it is the
    // default, the box is greyed and stays ticked.
    c_.optionEnabled[DefaultProgram] = playlists.registered && !playlists.isDefault;
}

// Tries the change, then rereads the state. `file` follows along purely for the error message,
// naming the file that concerns the option. Clearing the default program box writes nothing, and
// the reread puts its tick back.
void SetupDialog::ShellOption(int index, bool ticked) {
    bool written = true;
    QString file = shell_.MimeAppsPath();
    if (index == RunAtLogin) {
        written = shell_.SetRunAtLogin(ticked);
        file = shell_.AutostartPath();
    } else if (index == RegisterPlaylists) {
        written = ticked ? shell_.RegisterFileType(false) : shell_.UnregisterFileType();
        if (!shell_.Installed()) file = shell_.DesktopEntryPath();
    } else if (index == DefaultProgram && ticked) {
        // Only clearing "Register playlists" takes the player back out of the defaults.
        written = shell_.RegisterFileType(true);
    }
    // The boxes show what the files say, whatever was asked; a write that failed is told.
    ReadShellState();
    if (!written) p_.view.ShowMessage(Text(500), Text(519, file));
}

void SetupDialog::ListClick(int index, int choice) {
    if (loading_ || index < 0 || index >= SetupControls::Lists) return;
    // Drops "no selection" (-1) and positions past the list, so the number can be stored without a
    // further range check.
    if (choice < 0 || choice >= c_.listItems[index].size()) return;
    if (index <= 1) {
        SoundChoice(index, choice);
    } else {
        StoreSettingValue(Row(KeyOf(ListSettings, index)), p_.settings, choice);
        c_.listIndex[index] = choice;
    }
    emit controlsChanged();
}

// Switches the sound output or driver while the player runs. The order matters: lock the controls,
// store the choice, let OutputChange act on it, refill the driver list if the output changed, then
// unlock.
void SetupDialog::SoundChoice(int index, int choice) {
    Settings& s = p_.settings;
    const int current = index == 0 ? s.OutputMode : s.SoundCard;
    // A disabled dialog puts back what is set; so does choosing what is set already.
    if (!c_.enabled || choice == current) {
        // Shows the first entry for a card the list does not reach, as FillDriverList does.
        c_.listIndex[index] = index == 1 && current >= c_.listItems[1].size() ? 0 : current;
        return;
    }
    c_.listIndex[index] = choice;
    // Both lists and the close button are locked and the window is told before OutputChange, so no
    // second choice can start from them while the first is being carried out.
    c_.listEnabled[0] = c_.listEnabled[1] = false;
    c_.closeEnabled = false;
    emit controlsChanged();
    p_.clock.DoEvents();
    // A card number counts within one output's driver list, so a new output starts again at card
    // 0.
    StoreSettingValue(Row("SoundCard"), s, index == 1 ? choice : 0);
    if (index == 0) StoreSettingValue(Row("OutputMode"), s, choice);
    p_.sound.OutputChange();
    if (index == 0) {
        // Keeps list events caused by the refill from being taken for the user's choice.
        loading_ = true;
        FillDriverList();
        loading_ = false;
    }
    ShowOutputNote();
    c_.closeEnabled = true;
    c_.closeIsDefault = true;
    c_.listEnabled[0] = true;
    // "<None>" stays greyed: there is nothing to choose.
    c_.listEnabled[1] = driversUsable_;
    emit controlsChanged();
    p_.clock.DoEvents();
}

// The empty text matters as well: it removes an earlier note once a device is there.
void SetupDialog::ShowOutputNote() {
    c_.outputNote = p_.sound.NoDevice() ? Text(518) : QString();
}

void SetupDialog::ItemClick(int page) {
    if (page < 0 || page > 2) return;
    c_.page = page;
    emit controlsChanged();
}

// To be called after Load, which builds c_ anew and would lose the page and the mark.
void SetupDialog::MarkSoundChoices() {
    c_.page = 2;
    c_.soundChoicesMarked = true;
    emit controlsChanged();
}

// Beyond its look, this flag makes SoundChoice put the current setting back instead of changing
// the output.
void SetupDialog::SetEnabled(bool enabled) {
    c_.enabled = enabled;
    emit controlsChanged();
}
