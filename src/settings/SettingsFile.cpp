#include "settings/SettingsFile.h"

#include "base/AtomicFile.h"
#include "base/BackgroundWrite.h"
#include "base/TextFileReader.h"
#include "core/Player.h"
#include "settings/SettingMarks.h"
#include "settings/SettingsInBackground.h"
#include "settings/SettingsLine.h"
#include "settings/SettingsTable.h"
#include "settings/SettingsText.h"

void SettingsFile::ReadStartupSettings() {
    // A missing or unreadable file leaves the defaults; a read error keeps what was read so far.
    TextFileReader file(p_.switches.BasePath + QStringLiteral("ini"));
    // Titles are shown in a file's run only where the file asks for them.
    if (file.IsOpen()) p_.settings.ShowSongTitles = false;
    QString line;
    while (file.ReadLine(line))
        ApplyStartupLine(ParseSettingsLine(line));
    SettingMarks::ShowSongTitles(p_);
}

void SettingsFile::ApplyStartupLine(const SettingsLine& l) {
    const SettingRow* row = FindSetting(l.key);
    if (!row) return;
    if (row->Is("FailSave")) {
        p_.startup.FailSaveSeen = true;
        return;
    }
    const std::optional<SettingValue> value = ReadSettingValue(*row, l);
    if (!value) return;
    if (row->Is("ShowSpectrum")) {
        // The analyzer starts only once the sound is up; until then ShowSpectrum stays off.
        p_.startup.SpectrumAtStart = p_.startup.SpectrumAsRead = std::get<bool>(*value);
        SettingMarks::ShowSpectrumMark(p_, p_.startup.SpectrumAtStart);
        return;
    }
    Settings& s = p_.settings;
    StoreSettingValue(*row, s, *value);
    // What the window shows for the value read.
    if (row->Is("AutoPlay")) {
        p_.play.AutoPlayArmed = s.AutoPlay;
    } else if (row->Is("DeleteFiles")) {
        if (s.DeleteFiles) SettingMarks::ShowDeleteItems(p_);
    } else if (row->Is("EndSongMode")) {
        SettingMarks::ShowEndSongMode(p_);
    } else if (row->Is("Fading")) {
        SettingMarks::ShowFading(p_);
    } else if (row->Is("FollowSong")) {
        SettingMarks::ShowFollowSong(p_);
    } else if (row->Is("GetFileInfos")) {
        if (!s.GetFileInfos) {
            SettingMarks::ShowFileInfosMark(p_);
            p_.window.SetPanelHeight(54);
        }
    } else if (row->Is("GetMP3Format")) {
        SettingMarks::ShowFormatImage(p_);
    } else if (row->Is("RemoveMissingSongs")) {
        SettingMarks::ShowRemoveMissingSongs(p_);
    } else if (row->Is("RemovePlayedSongs")) {
        SettingMarks::ShowRemovePlayedSongs(p_);
    } else if (row->Is("RepeatMode")) {
        p_.songControl.ApplyRepeatMode();
    }
}

namespace {

// The text SaveSettings writes.
TextFileWriter SettingsFileText(Player& p, const SettingsWrite& write) {
    if (p.view.MainWindowShow() == WindowShow::Normal) p.layout.StoreWindowRectangle();
    // Until the start-up has applied the spectrum setting (ShowSpectrum is off until then), and for
    // a run in which a switch keeps the analyzer off, the setting stored is the one read at start.
    Settings written = p.settings;
    if (!p.startup.SpectrumApplied || SettingMarks::SpectrumForbidden(p))
        written.ShowSpectrum = p.startup.SpectrumAsRead;
    TextFileWriter out;
    WriteSettingsText(out, written, write);
    return out;
}

} // namespace

bool SettingsFile::SaveSettings(bool saveAll, const QString& presetId, const QString& caption,
                                const QString& groupMask, bool xSpectrum) {
    const QString path = p_.switches.BasePath + presetId;
    if (!p_.switches.MayWrite(path)) return false;
    return SettingsFileText(p_, SettingsWrite{saveAll, caption, groupMask, xSpectrum}).Save(path);
}

std::future<bool> SaveSettingsInBackground(Player& player, bool saveAll, const QString& presetId,
                                           bool xSpectrum) {
    const TextFileWriter out =
        SettingsFileText(player, SettingsWrite{saveAll, QString(), QString(), xSpectrum});
    return AtomicFile::WriteInBackground(player.switches.BasePath + presetId, out.Bytes());
}

void SettingsFile::SaveSettingsAtExit() {
    const Switches& sw = p_.switches;
    if (sw.Locked || sw.Has("/NOSAVESETTINGS") || sw.Has("/NOFAILSAVE")) return;
    SaveSettings(true, QStringLiteral("ini"), QString(), QString(), false);
}
