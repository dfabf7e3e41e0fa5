// The spectrum analyzer: 32 bands of the engine's FFT with falling peak marks, taken ten times a
// second while the ShowSpectrum setting is on and the main window can be seen (neither minimized
// nor hidden in the tray). It owns its running state, its tick and the peaks; the analyzer box
// (ePic(3)) draws what the last tick measured.
#pragma once

#include <QObject>
#include <array>

class Player;

class FrequencyAnalyzer : public QObject {
    Q_OBJECT
public:
    explicit FrequencyAnalyzer(Player& player) : p_(player) {}

    static constexpr int Bands = 32;    // engine bands 1..32 (band 0 is not shown)
    static constexpr int BandWidth = 4; // pixels per band
    static constexpr int Baseline = 20; // bars grow upwards from this row; 20 pixels at most
    static constexpr int TickMs = 100;

    // The setting changed (menu, commands, a preset, the start-up): store it, set the check mark
    // and the box, and start or stop the analyzer by the window's state.
    void SetShowSpectrum(bool show);
    // The window's state changed (minimized, restored, into or out of the tray): the analyzer runs
    // exactly while it is wanted and can be seen.
    void FollowWindow();

    // Switches the analyzer on: the FFT unit and the 100 ms tick.
    void Start();
    // Switches it off once a tick in progress is over: the tick stops, then the FFT unit.
    void Stop();
    // Around a restart of the sound system: the tick and the FFT unit stop and start again while
    // Running stays as it is.
    void Suspend();
    void Resume();

    // One tick: reads the spectrum, lets each peak fall a pixel, and raises bars and peaks to the
    // new values. A tick that arrives while the previous one still runs is skipped. Once nothing
    // sounds and the box is empty, the tick rests until WakeUp.
    void Tick();
    // A song may sound again (the state display changed, or the one-second clock ticked): a
    // resting analyzer takes up its ticks.
    void WakeUp();

    // Bar height in pixels of a band value (0..1): value × 20, rounded to the nearest, halves to
    // the even neighbour.
    static int BarHeight(float value);

    bool Running = false;             // the tick and the engine's FFT unit are on
    bool InTick = false;              // a tick is running
    bool Resting = false;             // running, but its tick is off while nothing sounds
    std::array<int, Bands> Heights{}; // bar of band 1..32 at the last tick, pixels
    std::array<int, Bands> Peaks{};   // peak mark of band 1..32, pixels above the baseline
    // The drawing colour (ARGB): the system highlight colour.
    quint32 Color() const;

signals:
    // A tick measured bars or peaks (or found a colour) other than those drawn last.
    void drawn();

private:
    // The window shows the analyzer box: neither minimized nor hidden in the tray.
    bool CanBeSeen() const;
    // A song is playing and not paused.
    bool Sounding() const;
    void SetUnitActive(bool active);

    Player& p_;
    bool mustDraw_ = true;
    quint32 drawnColor_ = 0;
};
