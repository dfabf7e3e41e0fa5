#include "core/Player.h"

#include "settings/SettingMarks.h"
#include "velloria/SoundLibrary.h"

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

void Player::StartSpectrum() {
    if (auto* engine = sound.Library()) engine->FSOUND_DSP_SetActive(engine->FSOUND_DSP_GetFFTUnit(), true);
    clock.StartTimer(SpectrumTimerId, 100, [] {});
}

void Player::StopSpectrumTimer() {
    clock.KillTimer(SpectrumTimerId);
    if (auto* engine = sound.Library()) engine->FSOUND_DSP_SetActive(engine->FSOUND_DSP_GetFFTUnit(), false);
}

void Player::SetShowSpectrum(bool show) {
    settings.ShowSpectrum = show;
    SettingMarks::ShowSpectrumMark(*this, show);
    if (show) {
        const WindowShow shown = view.MainWindowShow();
        if (!SpectrumRunning && !startup.InTray && shown != WindowShow::Minimized) {
            SpectrumRunning = true;
            StartSpectrum();
        }
    } else if (SpectrumRunning) {
        SpectrumRunning = false;
        StopSpectrumTimer();
    }
}
