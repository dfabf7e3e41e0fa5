#include "ui/Tray.h"

#include "core/Player.h"

void Tray::ShowTray() {}

void Tray::ReAddIcon() {}
