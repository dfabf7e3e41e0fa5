// The tray icon and its tip.
#pragma once

#include <QString>

class Player;

class Tray {
public:
    explicit Tray(Player& player) : p_(player) {}

    // Shows or removes the tray icon as the state asks; `keepBackground` does not bring the main
    // window forward.
    void ShowTray(bool keepBackground = false);
    // Deletes the tray icon and adds it again with the same data (the shell may have lost it).
    void ReAddIcon();
    // Minimizing hides the main window in the tray: MinimizeToTray is on and a tray icon can bring
    // the window back. Otherwise the window is only minimized.
    bool HidesWindow() const;
    int TrayMode = 255; // 255: not yet decided
    int TrayRefreshTime = 0;

    // The icon and tip the tray icon shows (the state display keeps them up to date).
    void SetIcon(int icon) { Icon = icon; }
    void SetTip(const QString& tip) { Tip = tip; }
    // Brings the shown tray icon up to date with Icon and Tip.
    void ModifyIcon() { ++IconModifications; }
    int Icon = 200;
    QString Tip;
    int IconModifications = 0;

private:
    Player& p_;
};
