// Every setting once: its key as the files write it, its group (which presets may carry it), where
// it lives in Settings and which numbers it accepts. The settings writer, the start-up read and the
// preset read all walk this table; what a value does beyond being stored (check marks, the layout,
// restarting the analyzer...) stays with each reader, beside the table.
#pragma once

#include "settings/Settings.h"

#include <QString>
#include <QStringView>
#include <climits>
#include <optional>
#include <span>
#include <variant>

struct SettingsLine;

// Where a setting's value lives: an on/off value, a number or a text.
using SettingPlace = std::variant<bool*, int*, QString*>;
using SettingValue = std::variant<bool, int, QString>;

struct SettingRow {
    const char* key; // as written, mixed case ("AlwaysShowTitle"); read in upper case
    int group;       // 1: belongs to this machine, never in a preset; 2: a preset's name; 3..24 the others
    SettingPlace (*place)(Settings&); // nullptr for the lines that are no setting (Name, FailSave)
    int low = INT_MIN;                // the numbers a number setting accepts
    int high = INT_MAX;

    bool Is(const char* k) const { return QLatin1String(key) == QLatin1String(k); }
};

// Every line of the settings file, in the order it is written.
std::span<const SettingRow> SettingsTable();

// The row whose key is `upperKey` (compared without regard to case), nullptr when none.
const SettingRow* FindSetting(QStringView upperKey);

// The value `line` gives the row's setting, or nothing when the file's value is refused (a number
// out of range). On/off values: exactly 1 is on; texts are normalised as they are stored.
std::optional<SettingValue> ReadSettingValue(const SettingRow& row, const SettingsLine& line);

// The value as it stands in `settings`, and storing one there.
SettingValue CurrentSettingValue(const SettingRow& row, const Settings& settings);
void StoreSettingValue(const SettingRow& row, Settings& settings, const SettingValue& value);
