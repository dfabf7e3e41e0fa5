/*
 * Holds the one SharedFixtures, built on first use and shared afterwards.
 */
#include "EngineTest.h"

SharedFixtures& SharedFixtures::get() {
    static SharedFixtures shared;
    return shared;
}
