// The desktop session over D-Bus: its shutdown prompt (GNOME, KDE Plasma, Xfce, MATE; none
// otherwise) on the session bus, and power-off through logind on the system bus. The power-off is
// "interactive": logind asks for authorisation or refuses as its policy says.
#pragma once

#include "platform/SessionControl.h"

#include <QDBusConnection>

class LinuxSessionControl : public SessionControl {
public:
    LinuxSessionControl(const QDBusConnection& sessionBus = QDBusConnection::sessionBus(),
                        const QDBusConnection& systemBus = QDBusConnection::systemBus());

    void ShowShutdownPrompt() override;
    bool CanPowerOff() override;
    bool PowerOff() override;

private:
    QDBusConnection session_;
    QDBusConnection system_;
};
