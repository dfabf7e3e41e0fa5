/*
 * Ties a key from a settings file to a field of Settings, so that readers and writers need no
 * switch over field names. A reader finds the row with FindSetting, turns the line into a value
 * with ReadSettingValue and puts it away with StoreSettingValue; a writer walks the rows and asks
 * CurrentSettingValue. The pointer type a row's accessor returns decides whether the value is
 * on/off, a number or the text. Rows without an accessor must be handled by the caller before a
 * value is fetched or stored.
 */
#include "settings/SettingsTable.h"

#include "settings/SettingsLine.h"

namespace {

// Makes a plain function out of a pointer to member, which lets the table stay constexpr. The
// member's type picks the variant's alternative: Volume gives an int*, so its line is checked
// against the row's range.
template <auto Member> SettingPlace At(Settings& s) {
    return &(s.*Member);
}

// An element of SkipLimits has no pointer to member of its own, so the index is the template
// argument.
template <int Kind> SettingPlace SkipAt(Settings& s) {
    return &s.SkipLimits[Kind];
}

// The order here is the order of the lines in a written file. Limits count for number rows alone;
// SoundCard gives just the lower one, so its upper end stays INT_MAX.
constexpr SettingRow Rows[] = {
    {"Name", 2, nullptr},
    {"AlwaysShowTitle", 3, At<&Settings::AlwaysShowTitle>},
    {"AutoPlay", 1, At<&Settings::AutoPlay>},
    {"CheckAccurateStreams", 4, At<&Settings::CheckAccurateStreams>},
    {"DeleteFiles", 5, At<&Settings::DeleteFiles>},
    {"DisabledFiles", 6, At<&Settings::DisabledFiles>},
    {"EndSongMode", 7, At<&Settings::EndSongMode>, 0, 3},
    {"Fading", 8, At<&Settings::Fading>},
    {"FailSave", 1, nullptr}, // present when the sound set-up was written as the defaults
    {"FollowSong", 9, At<&Settings::FollowSong>},
    {"GetFileInfos", 10, At<&Settings::GetFileInfos>},
    {"GetMP3Format", 11, At<&Settings::GetMP3Format>},
    {"GlobalPlayKeys", 1, At<&Settings::GlobalPlayKeys>},
    {"IgnoreUnderscored", 12, At<&Settings::IgnoreUnderscored>},
    {"MinimizeToTray", 13, At<&Settings::MinimizeToTray>},
    {"MouseGestures", 1, At<&Settings::MouseGestures>},
    {"OutputMode", 1, At<&Settings::OutputMode>, 0, 4},
    {"PlaylistDoubleClick", 14, At<&Settings::PlaylistDoubleClick>, 0, 2},
    {"RemoveMissingSongs", 15, At<&Settings::RemoveMissingSongs>},
    {"RemovePlayedSongs", 16, At<&Settings::RemovePlayedSongs>},
    {"RepeatMode", 17, At<&Settings::RepeatMode>, 0, 2},
    {"ShowElapsedTime", 18, At<&Settings::ShowElapsedTime>},
    {"ShowSongTitles", 1, At<&Settings::ShowSongTitles>},
    {"ShowSpectrum", 19, At<&Settings::ShowSpectrum>},
    {"SkipStreams", 20, SkipAt<1>, -999, 998},
    {"SkipTrackers", 20, SkipAt<2>, -999, 998},
    {"SkipCDAudio", 20, SkipAt<3>, -999, 998},
    {"ShowTrayIcon", 21, At<&Settings::ShowTrayIcon>},
    {"SoundCard", 1, At<&Settings::SoundCard>, 0},
    {"TrayLeftClick", 22, At<&Settings::TrayLeftClick>, 0, 6},
    {"TrayRightClick", 23, At<&Settings::TrayRightClick>, 0, 2},
    {"Volume", 24, At<&Settings::Volume>, 0, 255},
    {"WindowLeft", 1, At<&Settings::WindowLeft>},
    {"WindowTop", 1, At<&Settings::WindowTop>},
    {"WindowWidth", 1, At<&Settings::WindowWidth>, 0},
    {"WindowHeight", 1, At<&Settings::WindowHeight>, 0},
};

} // namespace

std::span<const SettingRow> SettingsTable() {
    return Rows;
}

// Keys arrive untrimmed, so "Volume =5" looks for "VOLUME " and finds nothing.
const SettingRow* FindSetting(QStringView upperKey) {
    for (const SettingRow& r : Rows)
        if (upperKey.compare(QLatin1String(r.key), Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

// Refusal exists for numbers alone: "RepeatMode=3" lies outside 0 to 2 and gives nothing, so the
// caller keeps the old value. "AutoPlay=2" is not refused but reads as off.
std::optional<SettingValue> ReadSettingValue(const SettingRow& row, const SettingsLine& line) {
    if (!row.place) return std::nullopt;
    Settings scratch; // only to learn the kind of value the row holds
    const SettingPlace place = row.place(scratch);
    if (std::holds_alternative<bool*>(place)) return line.IsOne();
    if (std::holds_alternative<QString*>(place)) return NormalisedDisabledFiles(line.text); // the one text
    if (!line.InRange(row.low, row.high)) return std::nullopt;
    return *line.value;
}

// Needs a row with an accessor, so not Name or FailSave. The result is a copy and may be changed
// without touching the settings.
SettingValue CurrentSettingValue(const SettingRow& row, const Settings& settings) {
    // The place is only read here; the table's accessors take the settings to change them too.
    return std::visit([](auto* place) -> SettingValue { return *place; },
                      row.place(const_cast<Settings&>(settings)));
}

// The value must hold the same kind as the row's field: std::get throws std::bad_variant_access
// for, say, an int meant for an on/off row. Ranges are not checked here; that is up to
// ReadSettingValue or the caller.
void StoreSettingValue(const SettingRow& row, Settings& settings, const SettingValue& value) {
    std::visit([&value](auto* place) { *place = std::get<std::remove_pointer_t<decltype(place)>>(value); },
               row.place(settings));
}
