// The ten preset slots (BasePath + "ps0".."ps9"): which are filled and under which title, the
// "&Presets" submenu that lists them, and storing, applying and deleting one. A preset holds the
// settings table's lines of the groups chosen when it was stored, after its "Name=" line.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <span>
#include <vector>

class Player;

// One row of the preset manager's list of settings: its caption (a text number; any "&" is
// dropped), the settings group it governs and whether the standard selection ticks it.
struct PresetRow {
    int text;
    int group;
    bool standard;
};

class Presets {
public:
    explicit Presets(Player& player) : p_(player) {}

    static constexpr int Slots = 10;
    static constexpr int FirstSlotItem = 4; // menu item of slot 0 in mOLoadPSet

    // Reads the first line of every slot and rebuilds the preset submenu: one item per filled slot,
    // a separator before the first filled slot and before every filled slot after an empty one.
    // An open preset manager is told to show the slots again.
    void GetPresets();
    // The title of a slot as last read, nothing for an empty slot.
    const std::optional<QString>& Title(int slot) const { return titles_[slot]; }
    // Applies a slot to the running player; an empty slot does nothing.
    void Load(int slot);
    // Stores the current settings of the ticked rows (PresetRows order) in a slot under `title`
    // (leading blanks dropped). An empty title does nothing; a title with line breaks or other
    // control characters, and a failed write, are refused with a message. True when written.
    bool Store(int slot, const QString& title, const std::vector<bool>& rows);
    // Deletes a slot's file; a slot already empty is fine, a file that stays is reported.
    void Delete(int slot);

    // The title a slot's first line gives it: the line must begin with "NAME=" in any case.
    static std::optional<QString> TitleOfLine(const QString& firstLine);
    // Titles are kept to this many characters where they are read and stored; a longer one is cut,
    // its last character an ellipsis.
    static constexpr int MaxTitle = 200;
    static QString CappedTitle(const QString& title);
    // The group mask (SettingsGroups) for the ticked rows: the name and the rows' groups.
    static QString GroupMask(const std::vector<bool>& rows);
    static QString SlotExtension(int slot) { return QStringLiteral("ps") + QChar(u'0' + slot); }
    // The preset manager's rows, in their order.
    static std::span<const PresetRow> Rows();
    // A row's caption without its access-key "&".
    static QString RowCaption(const PresetRow& row);

    bool ManagerOpen = false; // the preset manager window is loaded

private:
    Player& p_;
    std::array<std::optional<QString>, Slots> titles_;
};
