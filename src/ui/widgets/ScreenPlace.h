// Where the player's own windows open.
#pragma once

class QWidget;

// Places `window`, before it is first shown, centred in the free area (without panels) of the
// screen that `owner` is on, or of the primary screen when `owner` is null or has none.
void CentreOnScreen(QWidget* window, const QWidget* owner);
