// The player's random numbers (random play, random entries).
#pragma once

void SeedRandom(unsigned seed);
// A number in [0, 1).
double Rnd();
// A whole number in [0, n), n > 0.
int RandomBelow(int n);
