// The desktop's side of the tray icon: shows, changes and removes the one icon of the player. The
// window provides the real one; without it (tests, start-up) the tray logic runs against nothing.
#pragma once

#include <QString>

class TrayIconHost {
public:
    virtual ~TrayIconHost() = default;
    // Shows the icon (picture number) with its tip.
    virtual void Add(int icon, const QString& tip) = 0;
    // Changes the shown icon's picture and tip.
    virtual void Modify(int icon, const QString& tip) = 0;
    virtual void Delete() = 0;
};
