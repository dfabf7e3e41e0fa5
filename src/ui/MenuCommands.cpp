/*
 * Carries a menu choice to the part of the player that does the work. Choose drops items the user
 * cannot reach, Click picks the handler by the name of the item array, and the handler turns the
 * item's position into a call. The positions are those of the tables in MenuTable.cpp, so a row
 * moved there needs the same change here. The tray and mini menus reuse the targets of the main
 * menus by shifting their own positions.
 */
#include "ui/MenuCommands.h"

#include "core/Player.h"
#include "settings/SettingMarks.h"
#include "velloria/SoundLibrary.h"

// A click that comes while either flag is set is dropped, not kept for later. Handlers that need
// this ask at their start.
bool MenuCommands::Guarded() const {
    return p_.guards.Busy || p_.guards.Working;
}

// Click itself does not test whether the item is shown or enabled, so a user's choice has to come
// through here.
void MenuCommands::Choose(const QString& items, int index) {
    if (p_.menus.Reachable(items, index)) Click(items, index);
}

// The names are compared exactly with the item arrays of the menu table. An unknown name matches
// no branch and does nothing.
void MenuCommands::Click(const QString& items, int index) {
    if (items == QLatin1String("mFMenu"))
        p_.fileMenu.mFMenu_Click(index);
    else if (items == QLatin1String("mCDMenu"))
        p_.fileMenu.mCDMenu_Click(index);
    else if (items == QLatin1String("mFPLoad"))
        p_.fileMenu.mFPLoad_Click(index);
    else if (items == QLatin1String("mCMenu"))
        mCMenu_Click(index);
    else if (items == QLatin1String("mCVolume"))
        mCVolume_Click(index);
    else if (items == QLatin1String("mUMenu"))
        p_.playlistMenu.mUMenu_Click(index);
    else if (items == QLatin1String("mPMenu"))
        p_.playlistMenu.mPMenu_Click(index);
    else if (items == QLatin1String("mOMenu"))
        mOMenu_Click(index);
    else if (items == QLatin1String("mOLoadPSet"))
        mOLoadPSet_Click(index);
    else if (items == QLatin1String("mTMenu"))
        mTMenu_Click(index);
    else if (items == QLatin1String("mHm"))
        mHm_Click(index);
    else if (items == QLatin1String("mIMenu"))
        mIMenu_Click(index);
    else if (items == QLatin1String("mIVolume"))
        mIVolume_Click(index);
    else if (items == QLatin1String("mIOptions"))
        mIOptions_Click(index);
    else if (items == QLatin1String("mMMenu"))
        mMMenu_Click(index);
    else if (items == QLatin1String("mMRepeat"))
        mMRepeat_Click(index);
    else if (items == QLatin1String("mPPMenu"))
        p_.dragDrop.mPPMenu_Click(index);
}

// --- Playcontrol ------------------------------------------------------------------------------------

void MenuCommands::mCMenu_Click(int index) {
    if (Guarded()) return;
    // Positions 0 to 5 are passed on unchanged as the button numbers of the control strip.
    if (index >= 0 && index <= 5) {
        p_.controlStrip.Click(index);
    } else if (index >= 7 && index <= 9) {
        // Items 7, 8 and 9 become the repeat modes 0, 1 and 2.
        p_.commands.SetRepeatMode(index - 7);
    } else if (index == 11 || index == 12) {
        p_.songControl.SeekStep(index == 11 ? -1 : +1);
    } else if (index == 16) {
        p_.window.SetVisible(Control::eDropDown, HistoryList, true);
        p_.view.FocusControl(Control::eDropDown, HistoryList);
    }
}

void MenuCommands::mCVolume_Click(int index) {
    p_.volume.VolumeMenuClick(index);
}

// --- Options ----------------------------------------------------------------------------------------

void MenuCommands::mOMenu_Click(int index) {
    if (Guarded()) return;
    Settings& st = p_.settings;
    // Separators and item 11, which only opens the preset submenu, have no case and end in the
    // default branch.
    switch (index) {
    case 0:
        // The on/off items pass the opposite of the present setting, so a second choice undoes the
        // first.
        p_.commands.SetFading(!st.Fading);
        break;
    case 1:
        p_.spectrum.SetShowSpectrum(!st.ShowSpectrum);
        break;
    case 2:
        p_.commands.SetFileInfos(!st.GetFileInfos);
        break;
    case 4:
        st.FollowSong = !st.FollowSong;
        // The setting is flipped directly in the line above, so its check mark has to be brought
        // up to date here.
        SettingMarks::ShowFollowSong(p_);
        // Jumps to the current song only when following was just switched on, and leaves a
        // selection of several rows alone.
        if (st.FollowSong && p_.playlist.SelectedRows().size() <= 1) SelectCurrentSong();
        break;
    case 5:
        p_.commands.SetRemoveMissingSongs(!st.RemoveMissingSongs);
        break;
    case 6:
        p_.commands.SetRemovePlayedSongs(!st.RemovePlayedSongs);
        break;
    case 7:
    case 8:
    case 9:
        // Items 7, 8 and 9 stand for the modes 1, 2 and 3, and choosing the active one goes back
        // to 0. With mode 2 set, item 8 gives 8 - 6 = 2 and so 0, while item 9 gives 3.
        p_.commands.SetEndSongMode(st.EndSongMode == index - 6 ? 0 : index - 6);
        break;
    case 12:
        p_.settingsFile.SaveSettings(true, QStringLiteral("ini"), QString(), QString(), false);
        break;
    case 14:
        // The settings dialog's sound lists and close button wait for the restart.
        p_.view.EnableSetupWindows(false);
        p_.sound.OutputChange();
        p_.view.EnableSetupWindows(true);
        break;
    case 15:
        p_.view.OpenSetup(0, false);
        break;
    default:
        break;
    }
}

void MenuCommands::SelectCurrentSong() {
    // Entry 0 means that there is no entry for the current song; the selection then stays as it
    // is.
    const int current = p_.playlistMenu.CurrentSongEntry();
    if (current != 0) p_.playlist.SelectEntry(current, false);
}

void MenuCommands::mOLoadPSet_Click(int index) {
    if (Guarded()) return;
    if (index == 0)
        p_.view.OpenPresetManager();
    else if (index == 2)
        p_.presets.GetPresets();
    else if (index >= 4 && index < 4 + Presets::Slots)
        p_.presets.Load(index - 4);
}

// --- Tools and Info ---------------------------------------------------------------------------------

void MenuCommands::mTMenu_Click(int index) {
    if (Guarded()) return;
    if (index >= 0 && index <= 3)
        p_.autoRefresher.ToolsClick(index);
    else if (index == 5)
        p_.view.OpenCustomPlaylist();
    else if (index == 7)
        p_.view.OpenExport();
    else if (index == 9)
        p_.view.OpenTimerDialog();
}

// Does not ask Guarded, so help and the info window open even while the player is busy.
void MenuCommands::mHm_Click(int index) {
    if (index == 0) p_.view.OpenHelp();
    if (index == 2) About(false, QChar());
}

void MenuCommands::About(bool promo, QChar place) {
    p_.view.OpenInfoWindow(promo, place);
    // The status line shows what the engine reports now, not the start-up's last progress text.
    if (velloria::SoundLibrary* library = p_.sound.Library())
        p_.view.SetSplashStatus(SoundSetup::VersionText(library->FSOUND_GetVersion()));
}

// --- tray and mini menus ------------------------------------------------------------------------------

void MenuCommands::ShowPlayer() {
    p_.startup.InTray = false;
    p_.tray.ShowTray();
    if (p_.playlist.SelectedRows().size() <= 1) SelectCurrentSong();
}

// Subtracts the offset of each group to get the numbers the shared targets expect: items 2 to 7
// become buttons 0 to 5, items 11 to 13 become modes 0 to 2.
void MenuCommands::mIMenu_Click(int index) {
    if (index == 0) {
        ShowPlayer();
    } else if (index >= 2 && index <= 7) {
        p_.controlStrip.Click(index - 2);
    } else if (index >= 11 && index <= 13) {
        p_.commands.SetRepeatMode(index - 11);
    } else if (index == 15) {
        p_.autoRefresher.ToolsClick(0);
    } else if (index == 17 || index == 18) {
        p_.playlistMenu.mUMenu_Click(index - 17);
    } else if (index == 20 || index == 21) {
        const int current = p_.playlistMenu.CurrentSongEntry();
        // Tested before the selection is touched. The removal calls below are given no entry
        // number, so the current song has to be selected first.
        if (Guarded() || current == 0) return;
        p_.playlist.SelectEntry(current, false);
        if (index == 20)
            p_.playlistRemoval.RemoveSelected(true);
        else
            p_.playlistRemoval.RemoveAndDelete();
    } else if (index == 23) {
        p_.playlistMenu.mUMenu_Click(5);
    } else if (index == 25) {
        mOMenu_Click(14);
    } else if (index == 27) {
        p_.exit.Quit();
    }
}

void MenuCommands::mIVolume_Click(int index) {
    p_.volume.TrayVolumeClick(index);
}

void MenuCommands::mIOptions_Click(int index) {
    // Maps a position in the tray's options to one in the Options menu, with -1 for the
    // separators. Tray item 4 gives 7, which mOMenu_Click turns into end mode 1.
    static const int options[] = {0, -1, 5, 6, 7, 8, 9, -1, 15};
    if (index >= 0 && index < static_cast<int>(std::size(options)) && options[index] >= 0)
        mOMenu_Click(options[index]);
}

void MenuCommands::mMMenu_Click(int index) {
    if (index >= 0 && index <= 5)
        p_.controlStrip.Click(index);
    else if (index == 9)
        ShowPlayer();
    else if (index == 11)
        p_.exit.Quit();
}

void MenuCommands::mMRepeat_Click(int index) {
    if (index >= 0 && index <= 2) p_.commands.SetRepeatMode(index);
}
