// Applying a preset file to the running player (the preset menu and the preset manager).
#include "core/Player.h"
#include "core/TextFileReader.h"
#include "core/TextTable.h"
#include "settings/SettingMarks.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLine.h"

void SettingsFile::LoadSettings(const QString& extension) {
    TextFileReader file(p_.switches.BasePath + extension);
    if (!file.IsOpen()) return;
    bool trayChanged = false;
    QString line;
    while (file.ReadLine(line))
        ApplyPresetLine(ParseSettingsLine(line), trayChanged);
    if (trayChanged) p_.tray.ShowTray();
}

// A preset never carries what belongs to one machine: AUTOPLAY, FAILSAVE, GLOBALPLAYKEYS,
// MOUSEGESTURES, OUTPUTMODE, SOUNDCARD, the window rectangle and NAME fall through unused.
void SettingsFile::ApplyPresetLine(const SettingsLine& l, bool& trayChanged) {
    Settings& s = p_.settings;
    if (l.Is("ALWAYSSHOWTITLE")) {
        s.AlwaysShowTitle = l.IsOne();
    } else if (l.Is("IGNOREUNDERSCORED")) {
        s.IgnoreUnderscored = l.IsOne();
    } else if (l.Is("SHOWELAPSEDTIME")) {
        s.ShowElapsedTime = l.IsOne();
    } else if (l.Is("CHECKACCURATESTREAMS")) {
        s.CheckAccurateStreams = l.IsOne() ? 1 : 0;
    } else if (l.Is("DELETEFILES")) {
        s.DeleteFiles = l.IsOne();
        SettingMarks::ShowDeleteItems(p_);
    } else if (l.Is("DISABLEDFILES")) {
        // Other file types admitted or refused: the autorefresh trees are scanned again at once.
        const QString value = NormalisedDisabledFiles(l.text);
        if (value != s.DisabledFiles) {
            s.DisabledFiles = value;
            p_.autoRefresher.xAutoRefreshNow();
        }
    } else if (l.Is("ENDSONGMODE")) {
        if (l.InRange(0, 3)) {
            s.EndSongMode = *l.value;
            SettingMarks::ShowEndSongMode(p_);
        }
    } else if (l.Is("FADING")) {
        s.Fading = l.IsOne();
        SettingMarks::ShowFading(p_);
    } else if (l.Is("FOLLOWSONG")) {
        s.FollowSong = l.IsOne();
        SettingMarks::ShowFollowSong(p_);
    } else if (l.Is("GETMP3FORMAT")) {
        if (l.IsOne() != s.GetMP3Format) {
            s.GetMP3Format = l.IsOne();
            SettingMarks::ShowFormatImage(p_);
            p_.window.SetToolTip(Control::eImage, 0, Text(92));
            p_.layout.Form_Resize();
            p_.songInfo.ReadLate();
        }
    } else if (l.Is("GETFILEINFOS")) {
        s.GetFileInfos = l.IsOne();
        if (s.GetFileInfos) p_.songInfo.ReadLate();
        p_.window.SetPanelHeight(s.GetFileInfos ? 92 : 54);
        SettingMarks::ShowFileInfosMark(p_);
        p_.layout.Form_Resize();
    } else if (l.Is("MINIMIZETOTRAY")) {
        if (l.IsOne() != s.MinimizeToTray) {
            s.MinimizeToTray = l.IsOne();
            trayChanged = true;
        }
    } else if (l.Is("SHOWTRAYICON")) {
        if (l.IsOne() != s.ShowTrayIcon) {
            s.ShowTrayIcon = l.IsOne();
            trayChanged = true;
        }
    } else if (l.Is("PLAYLISTDOUBLECLICK")) {
        if (l.InRange(0, 2)) s.PlaylistDoubleClick = *l.value;
    } else if (l.Is("REMOVEMISSINGSONGS")) {
        s.RemoveMissingSongs = l.IsOne();
        SettingMarks::ShowRemoveMissingSongs(p_);
    } else if (l.Is("REMOVEPLAYEDSONGS")) {
        s.RemovePlayedSongs = l.IsOne();
        SettingMarks::ShowRemovePlayedSongs(p_);
    } else if (l.Is("REPEATMODE")) {
        if (l.InRange(0, 2)) {
            s.RepeatMode = *l.value;
            p_.songControl.ApplyRepeatMode();
        }
    } else if (l.Is("SHOWSPECTRUM")) {
        // "/NOSPECTRUM" and kiosk mode keep the analyzer off whatever a preset says.
        if (l.IsOne() != s.ShowSpectrum && !SettingMarks::SpectrumForbidden(p_)) {
            s.ShowSpectrum = l.IsOne();
            SettingMarks::ShowSpectrumMark(p_, s.ShowSpectrum);
            const WindowShow shown = p_.view.MainWindowShow();
            if (s.ShowSpectrum && !p_.SpectrumRunning && !p_.startup.InTray &&
                shown != WindowShow::Minimized) {
                p_.SpectrumRunning = true;
                p_.StartSpectrum();
            } else if (!s.ShowSpectrum && p_.SpectrumRunning) {
                p_.StopSpectrumTimer();
                p_.SpectrumRunning = false;
            }
        }
    } else if (int* skip = SkipLimitOf(s, l)) {
        if (l.InRange(-999, 998)) *skip = *l.value;
    } else if (l.Is("TRAYLEFTCLICK")) {
        if (l.InRange(0, 6)) s.TrayLeftClick = *l.value;
    } else if (l.Is("TRAYRIGHTCLICK")) {
        if (l.InRange(0, 2)) s.TrayRightClick = *l.value;
    } else if (l.Is("VOLUME")) {
        if (l.InRange(0, 255)) p_.volume.SetVolume(*l.value, true);
    }
}
