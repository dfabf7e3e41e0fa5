// The windows as the logic sees them, for tests: a screen of a chosen size at 96 dpi, a main window
// that records how it was shown and placed, a splash window that records its texts, and dialogs
// that answer what the test scripted and record what they were asked.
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
    int FlatStyle = 0;
    int HelpOpened = 0;
    int SetupPage = -1;
    int AutoRefreshSetupOpened = 0; // times the autorefresh setup window was asked for
    quint32 Highlight = 0xFF3399FFu;
    int BroughtToFront = 0;
    int CountdownShown = 0;
    int CountdownStep = -1; // the countdown bar's last step shown (-1: none yet)
    QString CountdownTime;  // the countdown window's clock
    bool CountdownOpen = false;
    int TimerDialogOpened = 0;
    int PresetManagerOpened = 0;
    int PresetsChangedCount = 0;
    bool MainEnabled = true;
    bool SecondaryUnloaded = false;
    bool Ended = false;                     // EndApplication was called
    std::function<void(WindowShow)> OnShow; // runs inside ShowMainWindow (a window that lets events run)
    std::vector<QRect> Placements;          // outer rectangles applied, in order
    bool HasTray = true;                    // the desktop shows the player's tray icon
    int CharWidth = 0;                      // strip label text: pixels per character (0: nothing drawn)
    int TextHeight = 0;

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
    QSize LabelSize(const QString& text) const override {
        return CharWidth ? QSize(CharWidth * int(text.size()) + 4, TextHeight) : QSize();
    }
    bool TrayAvailable() const override { return HasTray; }
    void ShowSplash(bool topmost) override;
    void SetSplashStatus(const QString& text) override { SplashStatus << text; }
    void ShowSplashFailure(const QString& caption, const QString& status) override;
    void CloseSplash() override { SplashVisible = false; }
    void OpenInfoWindow(bool promo, QChar place) override;
    void ApplyFlatStyle(int style) override { FlatStyle = style; }
    void OpenHelp() override { ++HelpOpened; }
    void OpenSetup(int page, bool) override { SetupPage = page; }
    void OpenAutoRefreshSetup() override { ++AutoRefreshSetupOpened; }
    quint32 SystemHighlightColor() const override { return Highlight; }
    void BringToFront() override { ++BroughtToFront; }
    void ShowShutdownCountdown() override {
        ++CountdownShown;
        CountdownOpen = true;
    }
    void ShowCountdownNote(const QString& note) override { CountdownNote = note; }
    QString CountdownNote;
    void ShowCountdownStep(int step, const QString& time) override {
        CountdownStep = step;
        CountdownTime = time;
    }
    void CloseShutdownCountdown() override { CountdownOpen = false; }
    void OpenTimerDialog() override { ++TimerDialogOpened; }
    void OpenPresetManager() override { ++PresetManagerOpened; }
    void PresetsChanged() override { ++PresetsChangedCount; }
    void SetMainWindowEnabled(bool enabled) override { MainEnabled = enabled; }
    void UnloadSecondaryWindows() override { SecondaryUnloaded = true; }
    void EndApplication() override { Ended = true; }
    bool SetupOpen() const override { return SetupIsOpen; }
    void CancelSetupWindows() override { SetupIsOpen = false; }
    void EnableSetupWindows(bool enabled) override { SetupWindowsEnabled = enabled; }

    bool SetupIsOpen = false;
    bool SetupWindowsEnabled = true;

    // --- dialogs: scripted answers, recorded questions ---------------------------------------------
    QStringList OpenFilesAnswer; // paths the open dialog returns (empty: cancelled)
    QString SaveFileAnswer;
    QString FolderAnswer;
    QStringList InputAnswers; // answers of the next prompts, in order (none left: cancelled)
    bool ConfirmAnswer = true;
    struct FileDialog {
        QString kind; // "open", "open multiple", "save"
        QString title;
        std::vector<FileFilter> filters;
        QString initialDir;
    };
    std::vector<FileDialog> FileDialogs;
    QStringList FolderDialogs; // titles
    struct Prompt {
        QString prompt, title, defaultText;
    };
    std::vector<Prompt> Prompts;
    QStringList Confirmations; // questions asked
    QStringList Messages;
    QString Clipboard;
    int ClipboardWrites = 0;
    QStringList FileManagerShown;
    QStringList Popups; // "mO" or "mO default 2"
    std::vector<std::pair<Control, int>> Focused;

    QStringList OpenFilesDialog(const QString& title, const std::vector<FileFilter>& filters,
                                const QString& initialDir, bool multiple) override;
    QString SaveFileDialog(const QString& title, const std::vector<FileFilter>& filters,
                           const QString& initialDir) override;
    QString BrowseFolder(const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    bool Confirm(const QString& title, const QString& question) override;
    void ShowMessage(const QString& title, const QString& text) override;
    void SetClipboardText(const QString& text) override;
    void ShowInFileManager(const QString& path) override { FileManagerShown << path; }
    void PopupMenu(const QString& menu, int defaultItem) override;
    void FocusControl(Control control, int index) override { Focused.emplace_back(control, index); }
};
