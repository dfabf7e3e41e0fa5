// The windows as the logic sees them, for tests: a screen of a chosen size at 96 dpi, a main window
// that records how it was shown and placed, and a splash window that records its texts.
#pragma once

#include "core/PlayerView.h"

#include <QStringList>
#include <functional>
#include <vector>

class FakeView : public PlayerView {
public:
    QSize Screen{1024, 768};
    double Twips = 15.0; // twips per pixel (96 dpi)
    WindowShow Shown = WindowShow::Hidden;
    QRect Outer{0, 0, 382, 440};
    QSize Client{374, 394};
    QSize Designed{382, 440};
    QStringList ShowHistory; // "Normal", "Maximized", ...
    QStringList SplashStatus;
    QString SplashCaption;
    bool SplashVisible = false;
    bool SplashTopmost = false;
    bool SplashFailure = false;
    bool Unloaded = false;
    bool InfoOpen = false;
    bool InfoPromo = false;
    QChar InfoPlace;
    int SetupPage = -1;
    quint32 Highlight = 0xFF3399FFu;
    int BroughtToFront = 0;
    std::vector<ControlKey> Focused; // controls given the focus, in order
    int PopupDefault = -1;           // default item of the last Playlist popup menu, -1: none shown
    int CountdownShown = 0;
    bool MainEnabled = true;
    bool SecondaryUnloaded = false;
    bool Ended = false;                     // EndApplication was called
    std::function<void(WindowShow)> OnShow; // runs inside ShowMainWindow (a window that lets events run)
    std::vector<QRect> Placements;          // outer rectangles applied, in order

    QSize ScreenPixels() const override { return Screen; }
    double TwipsPerPixelX() const override { return Twips; }
    double TwipsPerPixelY() const override { return Twips; }
    WindowShow MainWindowShow() const override { return Shown; }
    void ShowMainWindow(WindowShow how) override;
    QSize DesignedOuterPixels() const override { return Designed; }
    QRect OuterRectPixels() const override { return Outer; }
    QSize ClientPixels() const override { return Client; }
    void MoveMainWindow(int left, int top) override;
    void ResizeMainWindow(int width, int height) override;
    void UnloadMainWindow() override { Unloaded = true; }
    void ShowSplash(bool topmost) override;
    void SetSplashStatus(const QString& text) override { SplashStatus << text; }
    void SetSplashCaption(const QString& text) override { SplashCaption = text; }
    void ShowSplashFailure(const QString& caption, const QString& status) override;
    void CloseSplash() override { SplashVisible = false; }
    void OpenInfoWindow(bool promo, QChar place) override;
    void OpenSetup(int page, bool) override { SetupPage = page; }
    quint32 SystemHighlightColor() const override { return Highlight; }
    void BringToFront() override { ++BroughtToFront; }
    void FocusControl(Control c, int index) override { Focused.push_back({c, index}); }
    void PopupPlaylistMenu(int defaultItem) override { PopupDefault = defaultItem; }
    void ShowShutdownCountdown() override { ++CountdownShown; }
    void SetMainWindowEnabled(bool enabled) override { MainEnabled = enabled; }
    void UnloadSecondaryWindows() override { SecondaryUnloaded = true; }
    void EndApplication() override { Ended = true; }
    bool SetupOpen() const override { return SetupIsOpen; }
    void EnableSetupWindows(bool enabled) override { SetupWindowsEnabled = enabled; }

    bool SetupIsOpen = false;
    bool SetupWindowsEnabled = true;
};
