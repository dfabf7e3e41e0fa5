// The player's fonts.
#pragma once

#include <QFont>

// The system's fixed-pitch font at 8.25 points: lists, the help text, the console's log.
QFont FixedPitchFont();
