/*
 * Both draws share one generator with a fixed first seed: without SeedRandom, each run repeats the
 * same sequence.
 */
#include "base/Random.h"

#include <random>

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(12345);
    return generator;
}
} // namespace

void SeedRandom(unsigned seed) {
    Generator().seed(seed);
}

double Rnd() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(Generator());
}

int RandomBelow(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(Generator());
}
