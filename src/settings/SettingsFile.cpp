#include "settings/SettingsFile.h"

#include "core/AtomicFile.h"
#include "core/Player.h"
#include "core/TextFileReader.h"
#include "settings/SettingMarks.h"
#include "settings/SettingsLine.h"
#include "settings/SettingsText.h"

void SettingsFile::ReadStartupSettings() {
    // A missing or unreadable file leaves the defaults; a read error keeps what was read so far.
    TextFileReader file(p_.switches.BasePath + QStringLiteral("ini"));
    QString line;
    while (file.ReadLine(line))
        ApplyStartupLine(ParseSettingsLine(line));
}

void SettingsFile::ApplyStartupLine(const SettingsLine& l) {
    Settings& s = p_.settings;
    if (l.Is("ALWAYSSHOWTITLE")) {
        s.AlwaysShowTitle = l.IsOne();
    } else if (l.Is("AUTOPLAY")) {
        s.AutoPlay = l.IsOne();
        p_.play.AutoPlayArmed = s.AutoPlay;
    } else if (l.Is("CHECKACCURATESTREAMS")) {
        s.CheckAccurateStreams = l.IsOne() ? 1 : 0;
    } else if (l.Is("DELETEFILES")) {
        if (l.IsOne()) {
            s.DeleteFiles = true;
            SettingMarks::ShowDeleteItems(p_);
        }
    } else if (l.Is("DISABLEDFILES")) {
        s.DisabledFiles = NormalisedDisabledFiles(l.text);
    } else if (l.Is("ENDSONGMODE")) {
        if (l.InRange(0, 3)) {
            s.EndSongMode = *l.value;
            SettingMarks::ShowEndSongMode(p_);
        }
    } else if (l.Is("FADING")) {
        s.Fading = l.IsOne();
        SettingMarks::ShowFading(p_);
    } else if (l.Is("FAILSAVE")) {
        p_.startup.FailSaveSeen = true;
    } else if (l.Is("FOLLOWSONG")) {
        s.FollowSong = l.IsOne();
        SettingMarks::ShowFollowSong(p_);
    } else if (l.Is("GETFILEINFOS")) {
        s.GetFileInfos = l.IsOne();
        if (!s.GetFileInfos) {
            SettingMarks::ShowFileInfosMark(p_);
            p_.window.SetPanelHeight(54);
        }
    } else if (l.Is("GETMP3FORMAT")) {
        s.GetMP3Format = l.IsOne();
        SettingMarks::ShowFormatImage(p_);
    } else if (l.Is("GLOBALPLAYKEYS")) {
        s.GlobalPlayKeys = l.IsOne();
    } else if (l.Is("IGNOREUNDERSCORED")) {
        s.IgnoreUnderscored = l.IsOne();
    } else if (l.Is("MINIMIZETOTRAY")) {
        if (l.IsOne()) s.MinimizeToTray = true;
    } else if (l.Is("MOUSEGESTURES")) {
        s.MouseGestures = l.IsOne();
    } else if (l.Is("OUTPUTMODE")) {
        if (l.InRange(0, 4)) s.OutputMode = *l.value;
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
    } else if (l.Is("SHOWELAPSEDTIME")) {
        s.ShowElapsedTime = l.IsOne();
    } else if (l.Is("SHOWSPECTRUM")) {
        // The analyzer starts only once the sound is up; until then ShowSpectrum stays off.
        p_.startup.SpectrumAtStart = p_.startup.SpectrumAsRead = l.IsOne();
        SettingMarks::ShowSpectrumMark(p_, p_.startup.SpectrumAtStart);
    } else if (l.Is("SHOWTRAYICON")) {
        s.ShowTrayIcon = l.IsOne();
    } else if (int* skip = SkipLimitOf(s, l)) {
        if (l.InRange(-999, 998)) *skip = *l.value;
    } else if (l.Is("SOUNDCARD")) {
        if (l.value && *l.value >= 0) s.SoundCard = *l.value;
    } else if (l.Is("TRAYLEFTCLICK")) {
        if (l.InRange(0, 6)) s.TrayLeftClick = *l.value;
    } else if (l.Is("TRAYRIGHTCLICK")) {
        if (l.InRange(0, 2)) s.TrayRightClick = *l.value;
    } else if (l.Is("VOLUME")) {
        if (l.InRange(0, 255)) s.Volume = *l.value;
    } else if (l.Is("WINDOWLEFT")) {
        if (l.value) s.WindowLeft = *l.value;
    } else if (l.Is("WINDOWTOP")) {
        if (l.value) s.WindowTop = *l.value;
    } else if (l.Is("WINDOWWIDTH")) {
        if (l.value && *l.value >= 0) s.WindowWidth = *l.value;
    } else if (l.Is("WINDOWHEIGHT")) {
        if (l.value && *l.value >= 0) s.WindowHeight = *l.value;
    }
}

bool SettingsFile::SaveSettings(bool saveAll, const QString& presetId, const QString& caption,
                                const QString& groupMask, bool xSpectrum) {
    if (p_.view.MainWindowShow() == WindowShow::Normal) p_.layout.StoreWindowRectangle();
    // Until the start-up has applied the spectrum setting (ShowSpectrum is off until then), and for
    // a run in which a switch keeps the analyzer off, the setting stored is the one read at start.
    Settings written = p_.settings;
    if (!p_.startup.SpectrumApplied || SettingMarks::SpectrumForbidden(p_))
        written.ShowSpectrum = p_.startup.SpectrumAsRead;
    TextFileWriter out;
    WriteSettingsText(out, written, SettingsWrite{saveAll, caption, groupMask, xSpectrum});
    return out.Save(p_.switches.BasePath + presetId);
}

void SettingsFile::SaveSettingsAtExit() {
    const Switches& sw = p_.switches;
    if (sw.Locked || sw.Has("/NOSAVESETTINGS") || sw.Has("/NOFAILSAVE")) return;
    SaveSettings(true, QStringLiteral("ini"), QString(), QString(), false);
}
