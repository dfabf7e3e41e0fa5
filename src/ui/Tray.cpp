#include "ui/Tray.h"

#include "core/Player.h"

void Tray::ShowTray(bool) {}

void Tray::ReAddIcon() {}

bool Tray::HidesWindow() const {
    return p_.settings.MinimizeToTray && p_.view.TrayAvailable();
}
