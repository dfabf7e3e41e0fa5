#include "core/HotKeys.h"

#include "core/Player.h"

void HotKeys::SetGlobalKeys() {}
