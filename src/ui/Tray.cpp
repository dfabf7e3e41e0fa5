#include "ui/Tray.h"

#include "core/Player.h"

void Tray::ShowTray(bool) {}

void Tray::ReAddIcon() {}
