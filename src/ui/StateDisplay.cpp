#include "ui/StateDisplay.h"

#include "core/Player.h"

void StateDisplay::UpdateDisplay(int mode) {
    if (mode == 4) p_.playlist.NextPath.clear();
}

void StateDisplay::SetBusy(bool busy) {
    p_.guards.Busy = busy;
    p_.window.SetMenuBarEnabled(!busy);
}
