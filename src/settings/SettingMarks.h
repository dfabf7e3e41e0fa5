// What the window shows for a setting: check marks of the Options and tray options menus, the
// delete items, the information panel, the format image and the spectrum box. Shared by the
// start-up read of the settings file and by applying a preset. Items that a command-line switch hid
// (kiosk mode, "/SECURE", "/NOSPECTRUM") stay hidden whatever the setting says.
#pragma once

class Player;

namespace SettingMarks {

void ShowFading(Player& p);                // mOMenu(0), mIOptions(0)
void ShowSpectrumMark(Player& p, bool on); // mOMenu(1) and the analyzer box ePic(3)
void ShowFileInfosMark(Player& p);         // mOMenu(2)
void ShowFollowSong(Player& p);            // mOMenu(4)
void ShowRemoveMissingSongs(Player& p);    // mOMenu(5), mIOptions(2)
void ShowRemovePlayedSongs(Player& p);     // mOMenu(6), mIOptions(3)
// mOMenu(7..9) and mIOptions(4..6) for EndSongMode 1..3.
void ShowEndSongMode(Player& p);
// mUMenu(2), mUMenu(3), mPMenu(18), mPMenu(19) and mIMenu(21), shown while DeleteFiles is on.
void ShowDeleteItems(Player& p);
// mPMenu(23), and the playlist's rows with titles or file names.
void ShowSongTitles(Player& p);
// The MP3 format image eImage(0), shown while GetMP3Format is on.
void ShowFormatImage(Player& p);
// The switches that keep the analyzer and its box away ("/NOSPECTRUM", kiosk mode).
bool SpectrumForbidden(const Player& p);

} // namespace SettingMarks
