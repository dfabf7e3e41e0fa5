// The player: all state of the main window, grouped by subsystem, and the objects that carry out
// its operations. frmPlayer owns one Player and mirrors its state; tests build one with fakes.
#pragma once

#include "base/Clock.h"
#include "core/CommandDispatcher.h"
#include "core/Exit.h"
#include "core/GestureInput.h"
#include "core/Guards.h"
#include "core/HotKeys.h"
#include "core/KeyInput.h"
#include "core/MediaControl.h"
#include "core/PlayerView.h"
#include "core/RemoteControl.h"
#include "core/Startup.h"
#include "core/Switches.h"
#include "core/TimerProcedures.h"
#include "platform/SystemServices.h"
#include "playback/Fades.h"
#include "playback/FrequencyAnalyzer.h"
#include "playback/PlayState.h"
#include "playback/PlaybackClock.h"
#include "playback/SongControl.h"
#include "playback/SongInfo.h"
#include "playback/SoundSetup.h"
#include "playback/VolumeControl.h"
#include "playlist/AutoRefresh.h"
#include "playlist/AutoRefreshDirs.h"
#include "playlist/CustomPlaylist.h"
#include "playlist/DirectoryScan.h"
#include "playlist/DragDrop.h"
#include "playlist/FileMenu.h"
#include "playlist/History.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistCopy.h"
#include "playlist/PlaylistExport.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistMenu.h"
#include "playlist/PlaylistRemoval.h"
#include "playlist/SongOrder.h"
#include "settings/Presets.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"
#include "timer/Countdown.h"
#include "timer/OneShotTimer.h"
#include "timer/TimerIndicator.h"
#include "timer/TimerState.h"
#include "ui/ControlStrip.h"
#include "ui/MainLayout.h"
#include "ui/MenuCommands.h"
#include "ui/Menus.h"
#include "ui/MiniDisplay.h"
#include "ui/StateDisplay.h"
#include "ui/Tray.h"
#include "ui/WindowState.h"

// Every subsystem gets a reference to this object and reaches the others through it, so they share
// one set of state and need no links among themselves. Members are built in the order declared
// here, whatever the order of the constructor's list, and destroyed in reverse. State therefore
// stands first: it exists before any operation is built and outlives them all.
class Player {
public:
    // Both are kept as references, so the clock and the view must outlive the player. The
    // destructor still calls the clock to end the periodic procedures.
    Player(Clock& clock, PlayerView& view);
    ~Player();
    // A copy's subsystems would go on pointing at the player they were copied from.
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    Clock& clock;
    PlayerView& view;
    SystemServices system; // inert until the application (or a test) hands in real services

    // --- state -----------------------------------------------------------------------------------
    Switches switches;
    // RepeatMode is 0 for repeat single and 2 for random; Volume runs from 0 to 255.
    Settings settings;
    StartupState startup;
    Guards guards;
    // SongPosition and SongLength are in milliseconds for streams and CD tracks; a module's
    // position is an order.
    PlayState play;
    // Its change signals also make the desktop's media interface compare its published state
    // again, once RemoteControl has started.
    WindowState window;
    // Must stay below guards and window, which its constructor takes.
    Playlist playlist;
    AutoRefreshDirs autoRefresh;
    TimerState timer;

    // --- operations, by subsystem ------------------------------------------------------------------
    Startup startupSequence;
    SettingsFile settingsFile;
    PlaylistFile playlistFile;
    AutoRefresh autoRefresher;
    FileMenu fileMenu;
    DirectoryScan directoryScan;
    // Members with an initialiser here are built at this place in the order, like those in the
    // constructor's list. Those declared further down don't exist yet, so a subsystem's
    // constructor may store the reference but must not use them through it.
    DragDrop dragDrop{*this};
    CustomPlaylist customPlaylist{*this};
    PlaylistExport playlistExport{*this};
    PlaylistMenu playlistMenu;
    PlaylistRemoval playlistRemoval;
    PlaylistCopy playlistCopy;
    SoundSetup sound;
    FrequencyAnalyzer spectrum{*this};
    SongControl songControl;
    SongInfo songInfo;
    VolumeControl volume;
    Fades fades;
    PlaybackClock playbackClock;
    SongOrder songOrder;
    History history;
    StateDisplay display;
    // The constructor's body sets the designed places and then the designed menu state, when all
    // members exist.
    MainLayout layout;
    Menus menus;
    MenuCommands menuCommands;
    ControlStrip controlStrip;
    Tray tray;
    MiniDisplay miniDisplay;
    OneShotTimer oneShotTimer;
    TimerIndicator timerIndicator;
    // Window messages, hot keys and most media requests end in its DoCommand, so a rule placed
    // there holds for all of them.
    CommandDispatcher commands;
    RemoteControl remoteControl;
    // RemoteControl::Start hands this very object to the media service, and Stop closes that
    // service again.
    MediaControl mediaControl;
    HotKeys hotKeys;
    KeyInput keys;
    GestureInput gestures;
    TimerProcedures timerProcedures;
    Exit exit;
    Countdown countdown; // the shutdown countdown
    Presets presets;     // the preset slots and their menu

    // Shared helpers used across subsystems.
    void SetBusy(bool busy) { display.SetBusy(busy); }
    // The playlist also gets here when its queue is cleared, through a callback that the
    // constructor installs and that captures this player.
    void UpdateDisplay(DisplayUpdate what) { display.UpdateDisplay(what); }
    int AutoRefreshDirCount() const { return autoRefresh.RefreshDirCount(); }
};
