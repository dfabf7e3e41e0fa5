#include "settings/Presets.h"

#include "base/TextFileReader.h"
#include "base/TextTable.h"
#include "core/Player.h"
#include "settings/SettingsText.h"

#include <QFile>
#include <iterator>

namespace {

constexpr PresetRow RowTable[] = {
    {587, 17, true},  // RepeatMode
    {593, 24, false}, // Volume
    {582, 8, true},   // Fading
    {588, 19, false}, // ShowSpectrum
    {589, 10, true},  // GetFileInfos
    {583, 9, true},   // FollowSong
    {585, 15, true},  // RemoveMissingSongs
    {586, 16, true},  // RemovePlayedSongs
    {581, 7, false},  // EndSongMode
    {526, 5, true},   // DeleteFiles
    {584, 14, false}, // PlaylistDoubleClick
    {540, 21, false}, // ShowTrayIcon
    {541, 13, true},  // MinimizeToTray
    {591, 22, false}, // TrayLeftClick
    {592, 23, false}, // TrayRightClick
    {544, 18, false}, // ShowElapsedTime
    {545, 3, true},   // AlwaysShowTitle
    {580, 6, false},  // DisabledFiles
    {590, 20, false}, // SkipStreams, SkipTrackers, SkipCDAudio
    {570, 12, false}, // IgnoreUnderscored
    {575, 4, false},  // CheckAccurateStreams
    {576, 11, false}, // GetMP3Format
};

const QString PresetMenu = QStringLiteral("mOLoadPSet");

bool HasControlCharacter(const QString& text) {
    for (QChar c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return true;
    return false;
}

} // namespace

std::span<const PresetRow> Presets::Rows() {
    return RowTable;
}

QString Presets::RowCaption(const PresetRow& row) {
    return Text(row.text).remove(u'&');
}

std::optional<QString> Presets::TitleOfLine(const QString& firstLine) {
    if (!firstLine.startsWith(QLatin1String("NAME="), Qt::CaseInsensitive)) return std::nullopt;
    return CappedTitle(firstLine.mid(5));
}

QString Presets::CappedTitle(const QString& title) {
    if (title.size() <= MaxTitle) return title;
    // A cut title shows that it goes on.
    return title.left(MaxTitle - 1) + QChar(0x2026);
}

QString Presets::GroupMask(const std::vector<bool>& rows) {
    QString mask(SettingsGroups::Count, QChar(0));
    mask[1] = QChar(1); // the name line
    for (size_t i = 0; i < rows.size() && i < std::size(RowTable); ++i)
        if (rows[i]) mask[RowTable[i].group - 1] = QChar(1);
    return mask;
}

void Presets::GetPresets() {
    WindowState& w = p_.window;
    // Whether each slot, and the start before slot 0, is filled: a filled slot after an empty one
    // (or first of all) gets a separator in the place of the item before it.
    bool previousFilled = false;
    w.SetMenuVisible(PresetMenu, FirstSlotItem - 1, false);
    for (int s = 0; s < Slots; ++s) {
        QString line;
        TextFileReader file(p_.switches.BasePath + SlotExtension(s));
        titles_[s] = file.IsOpen() && file.ReadLine(line) ? TitleOfLine(line) : std::nullopt;
        const int item = FirstSlotItem + s;
        if (titles_[s]) {
            w.SetMenuCaption(PresetMenu, item, u'&' + *titles_[s]);
            w.SetMenuVisible(PresetMenu, item, true);
            if (!previousFilled) {
                w.SetMenuCaption(PresetMenu, item - 1, QStringLiteral("-"));
                w.SetMenuVisible(PresetMenu, item - 1, true);
            }
        } else {
            w.SetMenuVisible(PresetMenu, item, false);
        }
        previousFilled = titles_[s].has_value();
    }
    if (ManagerOpen) p_.view.PresetsChanged();
}

void Presets::Load(int slot) {
    if (slot < 0 || slot >= Slots) return;
    p_.settingsFile.LoadSettings(SlotExtension(slot));
}

bool Presets::Store(int slot, const QString& title, const std::vector<bool>& rows) {
    if (slot < 0 || slot >= Slots) return false;
    qsizetype start = 0;
    while (start < title.size() && title[start] == u' ')
        ++start;
    const QString name = CappedTitle(title.mid(start));
    if (name.trimmed().isEmpty()) return false;
    // The title is the file's first line: a line break in it would start a settings line of its own.
    if (HasControlCharacter(name)) {
        p_.view.ShowMessage(Text(600), Text(616));
        return false;
    }
    const QString extension = SlotExtension(slot);
    const bool written = p_.settingsFile.SaveSettings(false, extension, name, GroupMask(rows), false);
    if (!written) p_.view.ShowMessage(Text(600), Text(617, p_.switches.BasePath + extension));
    GetPresets();
    return written;
}

void Presets::Delete(int slot) {
    if (slot < 0 || slot >= Slots) return;
    const QString path = p_.switches.BasePath + SlotExtension(slot);
    QFile file(path);
    if (file.exists() && (!p_.switches.MayWrite(path) || !file.remove()))
        p_.view.ShowMessage(Text(600), Text(618, path));
    GetPresets();
}
