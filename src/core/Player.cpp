#include "core/Player.h"

Player::Player(Clock& c, PlayerView& v)
    : clock(c), view(v), playlist(guards, window), startupSequence(*this), settingsFile(*this),
      playlistFile(*this), autoRefresher(*this), fileMenu(*this), directoryScan(*this), playlistMenu(*this),
      playlistRemoval(*this), playlistCopy(*this), sound(*this), songControl(*this), songInfo(*this),
      volume(*this), fades(*this), playbackClock(*this), songOrder(*this), history(*this), display(*this),
      layout(*this), menus(*this), menuCommands(*this), controlStrip(*this), tray(*this), miniDisplay(*this),
      oneShotTimer(*this), timerIndicator(*this), commands(*this), remoteControl(*this), mediaControl(*this),
      hotKeys(*this), keys(*this), gestures(*this), timerProcedures(*this), exit(*this), countdown(*this),
      presets(*this) {
    playlist.OnQueueCleared = [this] { UpdateDisplay(DisplayUpdate::QueueCleared); };
    layout.SetDesignPlaces();
    menus.SetDesignState();
}

Player::~Player() {
    // The clock outlives a player that gave up at start-up (a retry makes a new one): none of this
    // player's periodic procedures may run after it.
    for (int id : {SpectrumTimerId, ClockTimerId, CountdownTimerId, TimerDialogTimerId, MiniDisplayTimerId,
                   HeldExitTimerId})
        clock.KillTimer(id);
}
