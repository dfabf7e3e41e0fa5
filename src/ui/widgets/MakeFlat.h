// The flat look of command buttons that "/FLAT", "/FFLAT" and "/FLAT!" ask for.
#pragma once

class QAbstractButton;

// Gives a push button or a tool button the flat look (no raised frame until the mouse is over it).
void MakeFlat(QAbstractButton* button);
