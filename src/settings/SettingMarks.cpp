/*
 * Brings menu marks, menu items and pictures in line with the current settings. The functions
 * change no setting themselves, so a caller stores the new value first and then calls the matching
 * one. Several options have a mark in both mOMenu and mIOptions, at different indexes, and both
 * are set together to keep the menus in agreement.
 */
#include "settings/SettingMarks.h"

#include "core/CommandLine.h"
#include "core/Player.h"

namespace SettingMarks {

namespace {
void Check(Player& p, const char* menu, int index, bool checked) {
    p.window.SetMenuChecked(QLatin1String(menu), index, checked);
}
} // namespace

void ShowFading(Player& p) {
    Check(p, "mOMenu", 0, p.settings.Fading);
    Check(p, "mIOptions", 0, p.settings.Fading);
}

// Also asked when a preset is applied, before the spectrum is switched, so both places follow one
// rule.
bool SpectrumForbidden(const Player& p) {
    return p.switches.Locked || p.switches.Has("/NOSPECTRUM");
}

// Takes the state as an argument instead of reading the settings. The mark follows it alone, while
// the picture also stays hidden when the spectrum is forbidden.
void ShowSpectrumMark(Player& p, bool on) {
    Check(p, "mOMenu", 1, on);
    p.window.SetVisible(Control::ePic, AnalyzerPic, on && !SpectrumForbidden(p));
}

void ShowFileInfosMark(Player& p) {
    Check(p, "mOMenu", 2, p.settings.GetFileInfos);
}

void ShowFollowSong(Player& p) {
    Check(p, "mOMenu", 4, p.settings.FollowSong);
}

void ShowRemoveMissingSongs(Player& p) {
    Check(p, "mOMenu", 5, p.settings.RemoveMissingSongs);
    Check(p, "mIOptions", 2, p.settings.RemoveMissingSongs);
}

void ShowRemovePlayedSongs(Player& p) {
    Check(p, "mOMenu", 6, p.settings.RemovePlayedSongs);
    Check(p, "mIOptions", 3, p.settings.RemovePlayedSongs);
}

// Modes 1 to 3 map to items 7 to 9 of mOMenu and 4 to 6 of mIOptions. Mode 2 ticks items 8 and 5
// and clears the others; a mode outside the range, such as 0, clears all six.
void ShowEndSongMode(Player& p) {
    for (int mode = 1; mode <= 3; ++mode) {
        Check(p, "mOMenu", 6 + mode, p.settings.EndSongMode == mode);
        Check(p, "mIOptions", 3 + mode, p.settings.EndSongMode == mode);
    }
}

void ShowSongTitles(Player& p) {
    Check(p, "mPMenu", 23, p.settings.ShowSongTitles);
    // The playlist is told in both cases, on and off, and gets the cache path each time.
    p.playlist.ShowSongTitles(p.settings.ShowSongTitles,
                              CommandLineRules::CacheFolder() + QStringLiteral("/song-titles"));
}

// The items in mUMenu and mPMenu disappear when the player is locked or runs with "/SECURE". The
// one in mIMenu heeds only "/SECURE", so it can still show while locked.
void ShowDeleteItems(Player& p) {
    const bool on = p.settings.DeleteFiles;
    const bool secure = p.switches.Has("/SECURE");
    const bool lockedOrSecure = p.switches.Locked || secure;
    for (int i : {2, 3})
        p.window.SetMenuVisible(QStringLiteral("mUMenu"), i, on && !lockedOrSecure);
    for (int i : {18, 19})
        p.window.SetMenuVisible(QStringLiteral("mPMenu"), i, on && !lockedOrSecure);
    p.window.SetMenuVisible(QStringLiteral("mIMenu"), 21, on && !secure);
}

void ShowFormatImage(Player& p) {
    p.window.SetVisible(Control::eImage, FormatImage, p.settings.GetMP3Format);
}

} // namespace SettingMarks
