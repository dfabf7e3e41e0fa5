// The info window's version line: "Velloria Version 1.02", or "Velloria Version 1.00 [beta 24]"
// for a revision other than 0.
#pragma once

#include <QString>

QString VersionLine(int major, int minor, int revision);
// The line for this build's own version.
QString PlayerVersionLine();
