// Applying a preset file to the running player (the preset menu and the preset manager).
#include "base/TextFileReader.h"
#include "base/TextTable.h"
#include "core/Player.h"
#include "settings/SettingMarks.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLine.h"
#include "settings/SettingsTable.h"

void SettingsFile::LoadSettings(const QString& extension) {
    TextFileReader file(p_.switches.BasePath + extension);
    if (!file.IsOpen()) return;
    bool trayChanged = false;
    QString line;
    while (file.ReadLine(line))
        ApplyPresetLine(ParseSettingsLine(line), trayChanged);
    if (trayChanged) p_.tray.ShowTray();
    p_.view.ShowSettingsInSetup();
}

// A preset never carries what belongs to one machine (group 1: AUTOPLAY, FAILSAVE, GLOBALPLAYKEYS,
// MOUSEGESTURES, OUTPUTMODE, SOUNDCARD, the window rectangle) nor its own NAME. A value changes the
// running player through the same setters as the commands and menus.
void SettingsFile::ApplyPresetLine(const SettingsLine& l, bool& trayChanged) {
    const SettingRow* row = FindSetting(l.key);
    if (!row || row->group <= 2) return;
    const std::optional<SettingValue> read = ReadSettingValue(*row, l);
    if (!read) return;
    Settings& s = p_.settings;
    const bool changed = *read != CurrentSettingValue(*row, s);
    const auto on = [&] { return std::get<bool>(*read); };
    const auto number = [&] { return std::get<int>(*read); };
    if (row->Is("DisabledFiles")) {
        // Other file types admitted or refused: the autorefresh trees are scanned again at once.
        if (changed) {
            StoreSettingValue(*row, s, *read);
            p_.autoRefresher.xAutoRefreshNow();
        }
    } else if (row->Is("DeleteFiles")) {
        s.DeleteFiles = on();
        SettingMarks::ShowDeleteItems(p_);
    } else if (row->Is("EndSongMode")) {
        p_.commands.SetEndSongMode(number());
    } else if (row->Is("Fading")) {
        p_.commands.SetFading(on());
    } else if (row->Is("FollowSong")) {
        s.FollowSong = on();
        SettingMarks::ShowFollowSong(p_);
    } else if (row->Is("GetMP3Format")) {
        if (changed) {
            s.GetMP3Format = on();
            SettingMarks::ShowFormatImage(p_);
            p_.window.SetToolTip(Control::eImage, FormatImage, Text(92));
            p_.layout.Form_Resize();
            p_.songInfo.ReadLate();
        }
    } else if (row->Is("GetFileInfos")) {
        p_.commands.SetFileInfos(on());
    } else if (row->Is("MinimizeToTray") || row->Is("ShowTrayIcon")) {
        if (changed) {
            StoreSettingValue(*row, s, *read);
            trayChanged = true;
        }
    } else if (row->Is("RemoveMissingSongs")) {
        p_.commands.SetRemoveMissingSongs(on());
    } else if (row->Is("RemovePlayedSongs")) {
        p_.commands.SetRemovePlayedSongs(on());
    } else if (row->Is("RepeatMode")) {
        p_.commands.SetRepeatMode(number());
    } else if (row->Is("ShowSpectrum")) {
        // "/NOSPECTRUM" and kiosk mode keep the analyzer off whatever a preset says.
        if (changed && !SettingMarks::SpectrumForbidden(p_)) p_.spectrum.SetShowSpectrum(on());
    } else if (row->Is("Volume")) {
        p_.volume.SetVolume(number(), true);
    } else {
        StoreSettingValue(*row, s, *read);
    }
}
