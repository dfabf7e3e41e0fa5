#include "ui/ControlStrip.h"

#include "core/Player.h"

void ControlStrip::Click(int) {}
