// The tray icon: whether the main window hides in the tray, whether an icon is shown, what the
// icon's clicks do, and the tray-dependent items of the tray and mini menus.
#pragma once

#include <QString>

class Player;
class TrayIconHost;

class Tray {
public:
    explicit Tray(Player& player) : p_(player) {}

    // The desktop's tray icon (null: none is shown anywhere).
    void SetHost(TrayIconHost* host) { host_ = host; }

    // Brings window visibility, tray icon and the tray-dependent menu items in line with InTray,
    // MinimizeToTray and ShowTrayIcon; `keepBackground` does not bring a window that comes back
    // from the tray to the front.
    void ShowTray(bool keepBackground = false);
    // Deletes the tray icon and adds it again with the same data (the tray may have lost it). A
    // window hidden in a tray that has gone comes back.
    void ReAddIcon();
    // Minimizing hides the main window in the tray: MinimizeToTray is on and the desktop has a
    // tray to show the icon that brings the window back. Otherwise the window is only minimized.
    bool HidesWindow() const;

    // Mouse messages of the icon: left and right button down; others are ignored.
    static constexpr int LeftButtonDown = 513;
    static constexpr int RightButtonDown = 516;
    void MouseMove(int message);

    // What the tray shows: 0 no icon, else 1 (in the tray) + 2 (ShowTrayIcon); 255 during the
    // start-up, before any icon may be added.
    int TrayMode = 255;
    int TrayRefreshTime = 0; // second of the day the icon was last added (0: none)

    // The icon and tip the tray icon shows (the state display keeps them up to date).
    void SetIcon(int icon) { Icon = icon; }
    void SetTip(const QString& tip);
    // Brings the shown tray icon up to date with Icon and Tip.
    void ModifyIcon();
    static constexpr int TipLength = 63; // longer captions are cut in the tip
    int Icon = 200;
    QString Tip;
    int IconModifications = 0;

private:
    bool IconShown() const { return TrayMode > 0 && TrayMode <= 3; }
    // The default item of the tray menu (`miniMenu` false) or the mini menu by TrayLeftClick.
    int DefaultItem(bool miniMenu) const;

    Player& p_;
    TrayIconHost* host_ = nullptr;
};
