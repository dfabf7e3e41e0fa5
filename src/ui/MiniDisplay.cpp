/*
 * Keeps the shown text and restarts the hide timer on each Show; changed() is emitted last, once
 * the fields are set.
 */
#include "ui/MiniDisplay.h"

#include "core/Player.h"

void MiniDisplay::Show(const QString& text) {
    if (!Visible) Topmost = !p_.guards.Crossfading;
    p_.clock.KillTimer(MiniDisplayTimerId);
    Text = text;
    p_.clock.StartTimer(MiniDisplayTimerId, HideMs, [this] { Hide(); });
    Visible = true;
    emit changed();
}

void MiniDisplay::Hide() {
    p_.clock.KillTimer(MiniDisplayTimerId);
    p_.clock.DoEvents();
    Visible = false;
    emit changed();
}
