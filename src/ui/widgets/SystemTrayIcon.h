// The player's icon in the desktop's tray (a StatusNotifier host or an XEmbed tray such as a
// panel's notification area). A left click reaches the tray logic as a left button press, a right
// click as a right button press; the menus are the logic's to pop up.
#pragma once

#include "ui/TrayIconHost.h"

#include <QSystemTrayIcon>

class Tray;

class SystemTrayIcon : public QObject, public TrayIconHost {
public:
    SystemTrayIcon(Tray& tray, QObject* parent);

    void Add(int icon, const QString& tip) override;
    void Modify(int icon, const QString& tip) override;
    void Delete() override;

    QSystemTrayIcon& icon() { return icon_; }

private:
    QSystemTrayIcon icon_;
};
