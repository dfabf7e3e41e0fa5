#include "ui/widgets/SystemTrayIcon.h"

#include "ui/Tray.h"
#include "ui/widgets/Pictures.h"

SystemTrayIcon::SystemTrayIcon(Tray& tray, QObject* parent) : QObject(parent), icon_(this) {
    // No context menu of its own: a right click arrives as Context and the logic decides.
    connect(&icon_, &QSystemTrayIcon::activated, this, [&tray](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            tray.MouseMove(Tray::LeftButtonDown);
        else if (reason == QSystemTrayIcon::Context)
            tray.MouseMove(Tray::RightButtonDown);
    });
}

void SystemTrayIcon::Add(int icon, const QString& tip) {
    Modify(icon, tip);
    icon_.show();
}

void SystemTrayIcon::Modify(int icon, const QString& tip) {
    icon_.setIcon(PictureIcon(icon));
    icon_.setToolTip(tip);
}

void SystemTrayIcon::Delete() {
    icon_.hide();
}
