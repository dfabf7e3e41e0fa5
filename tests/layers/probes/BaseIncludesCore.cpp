// Compiled as a base file: a subsystem's header is out of reach.
#include "core/Player.h"

int LayerProbeBaseIncludesCore() {
    return 1;
}
