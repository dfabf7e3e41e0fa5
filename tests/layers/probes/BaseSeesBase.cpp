// Compiled as a base file: its own headers are in reach.
#include "base/Clock.h"

int LayerProbeBaseSeesBase() {
    return 1;
}
