// The timed volume ramps: fade-out, fade-in, and the crossfade that blends the previous song into
// the new one. Each ramp waits in small steps on the clock, letting events run meanwhile.
#pragma once

class Player;

class Fades {
public:
    explicit Fades(Player& player) : p_(player) {}

    // Ramps the current song down from Volume in steps of 12 every 0.1 s (ends at Volume mod 12).
    void FadeOut();
    // Ramps the current song up from 0 in steps of 12 every 0.1 s, then sets exactly Volume.
    void FadeIn();
    // Blends the previous song (Prev*) out and the new song, started at level 0, in: 2 s of the
    // previous song alone, then the new one rises to 40 % while the previous plays on, both move
    // together, and the previous one falls to 0 and is stopped.
    void Crossfade();

    static constexpr int FadeStep = 12;
    static constexpr int FadeWait = 10;      // hundredths between fade steps
    static constexpr int CrossfadeWait = 14; // hundredths between crossfade steps
    static constexpr int CrossfadeLead = 200;

private:
    void StopPreviousSong();

    Player& p_;
};
