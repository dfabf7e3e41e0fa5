#include "ui/MiniDisplay.h"

#include "core/Player.h"

void MiniDisplay::Show(const QString& text) {
    Text = text;
    Visible = true;
}
