#include "playback/FrequencyAnalyzer.h"

#include "base/ScopedFlag.h"
#include "core/Player.h"
#include "settings/SettingMarks.h"
#include "velloria/SoundLibrary.h"

#include <algorithm>
#include <cmath>

void FrequencyAnalyzer::SetShowSpectrum(bool show) {
    p_.settings.ShowSpectrum = show;
    SettingMarks::ShowSpectrumMark(p_, show);
    FollowWindow();
}

void FrequencyAnalyzer::FollowWindow() {
    if (p_.switches.AppEnding) return; // the exit has taken the analyzer down for good
    const bool wanted = p_.settings.ShowSpectrum && CanBeSeen();
    if (wanted && !Running)
        Start();
    else if (!wanted && Running)
        Stop();
}

bool FrequencyAnalyzer::CanBeSeen() const {
    return !p_.startup.InTray && p_.view.MainWindowShow() != WindowShow::Minimized;
}

void FrequencyAnalyzer::Start() {
    Running = true;
    Resume();
}

void FrequencyAnalyzer::Stop() {
    Running = false;
    Suspend();
}

void FrequencyAnalyzer::Suspend() {
    Resting = false;
    Clock& clock = p_.clock;
    clock.WaitWhile([this] { return InTick; });
    clock.KillTimer(SpectrumTimerId);
    clock.WaitWhile([this] { return InTick; });
    SetUnitActive(false);
}

void FrequencyAnalyzer::Resume() {
    if (!Running) return;
    Resting = false;
    mustDraw_ = true; // the box shows the last bars again, whatever they are
    SetUnitActive(true);
    p_.clock.StartTimer(SpectrumTimerId, TickMs, [this] { Tick(); });
}

bool FrequencyAnalyzer::Sounding() const {
    return p_.play.Playing && !p_.play.Paused;
}

void FrequencyAnalyzer::WakeUp() {
    if (!Running || !Resting || !Sounding()) return;
    Resting = false;
    p_.clock.StartTimer(SpectrumTimerId, TickMs, [this] { Tick(); });
}

void FrequencyAnalyzer::SetUnitActive(bool active) {
    if (auto* engine = p_.sound.Library())
        engine->FSOUND_DSP_SetActive(engine->FSOUND_DSP_GetFFTUnit(), active);
}

int FrequencyAnalyzer::BarHeight(float value) {
    // The engine hands out 0..1; anything else (or not a number) stays inside the box.
    const float v = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
    return static_cast<int>(std::nearbyint(v * Baseline));
}

void FrequencyAnalyzer::Tick() {
    if (InTick) return;
    const ScopedFlag tick(InTick);
    // Nothing sounds while stopped or paused: the engine keeps the last spectrum it measured, but the
    // bars fall as if it measured silence.
    float bands[Bands + 1] = {};
    if (auto* engine = Sounding() ? p_.sound.Library() : nullptr) {
        if (const float* spectrum = engine->FSOUND_DSP_GetSpectrum())
            std::copy(spectrum, spectrum + Bands + 1, bands);
    }
    bool changed = false;
    for (int i = Bands - 1; i >= 0; --i) {
        int& peak = Peaks[i];
        const int oldPeak = peak, oldHeight = Heights[i];
        if (peak != 0) --peak; // peaks fall one pixel per tick
        Heights[i] = BarHeight(bands[i + 1]);
        peak = std::max(peak, Heights[i]);
        changed = changed || peak != oldPeak || Heights[i] != oldHeight;
    }
    // Silence, once the peaks have fallen, changes nothing: the box is not painted again.
    const quint32 color = Color();
    if (changed || mustDraw_ || color != drawnColor_) {
        mustDraw_ = false;
        drawnColor_ = color;
        emit drawn();
    }
    // Nothing sounds and the box is empty: further ticks would only find the same silence.
    const bool empty = std::all_of(Peaks.begin(), Peaks.end(), [](int peak) { return peak == 0; });
    if (!Sounding() && empty && !changed) {
        Resting = true;
        p_.clock.KillTimer(SpectrumTimerId);
    }
}

quint32 FrequencyAnalyzer::Color() const {
    return p_.remoteControl.HighlightColor;
}
