/*
 * Turns a Settings object into the lines of a file by walking the settings table and keeping the
 * rows whose group the mask switches on. The overrides of SettingsWrite are laid over copies of
 * the values, so writing leaves the settings themselves as they were.
 */
#include "settings/SettingsText.h"

#include "base/AtomicFile.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsTable.h"

namespace SettingsGroups {

// The characters have the codes 0 and 1, not the digits "0" and "1". Index 1 stands for group 2.
QString Full() {
    QString mask(Count, QChar(1));
    mask[1] = QChar(0);
    return mask;
}

// Only({3, 24}) sets the characters at index 2 and 23; numbers outside 1 to 24 are passed over.
QString Only(std::initializer_list<int> groups) {
    QString mask(Count, QChar(0));
    for (int g : groups)
        if (g >= 1 && g <= Count) mask[g - 1] = QChar(1);
    return mask;
}

} // namespace SettingsGroups

namespace {

QString SettingText(const SettingValue& value) {
    if (const bool* on = std::get_if<bool>(&value)) return SettingsFile::BoolText(*on);
    if (const int* number = std::get_if<int>(&value)) return QString::number(*number);
    return std::get<QString>(value);
}

} // namespace

void WriteSettingsText(TextFileWriter& out, const Settings& s, const SettingsWrite& how) {
    const QString mask = how.groupMask.isEmpty() ? SettingsGroups::Full() : how.groupMask;
    for (const SettingRow& row : SettingsTable()) {
        // The size is tested first, so a mask shorter than 24 characters leaves the later groups
        // out instead of being read past its end.
        if (row.group - 1 >= mask.size() || mask[row.group - 1].unicode() != 1) continue;
        const QString key = QLatin1String(row.key);
        if (row.Is("Name")) {
            out.WriteLine(key + u'=' + how.caption);
        } else if (row.Is("FailSave")) {
            // Without the real sound set-up the file says so, and the next start reads it as defaults.
            if (!how.saveAll && (s.OutputMode != 0 || s.SoundCard != 0)) out.WriteLine(key);
        } else {
            SettingValue value = CurrentSettingValue(row, s);
            // A plain 0 keeps the variant an int, as both rows hold numbers.
            if (!how.saveAll && (row.Is("OutputMode") || row.Is("SoundCard"))) value = 0;
            if (row.Is("ShowSpectrum")) value = std::get<bool>(value) || how.xSpectrum;
            out.WriteLine(key + u'=' + SettingText(value));
        }
    }
}
