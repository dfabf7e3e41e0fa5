// What the logic asks of the windows beyond the state they mirror (WindowState, Playlist): the
// screen, the main window's placement and show state, the splash window, dialogs, the clipboard,
// menus popped up and the file manager. frmPlayer implements it; tests use a fake.
#pragma once

#include "ui/WindowState.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

enum class WindowShow {
    Hidden, // not shown (hidden in the tray, or not yet shown)
    Normal,
    Maximized,
    Minimized,
};

class PlayerView {
public:
    virtual ~PlayerView() = default;

    // --- screen ----------------------------------------------------------------------------------
    virtual QSize ScreenPixels() const = 0;    // available screen size
    virtual double TwipsPerPixelX() const = 0; // 1440 / logical dpi
    virtual double TwipsPerPixelY() const = 0;

    // --- main window -------------------------------------------------------------------------------
    virtual WindowShow MainWindowShow() const = 0;
    virtual void ShowMainWindow(WindowShow how) = 0;
    virtual QSize DesignedOuterPixels() const = 0; // outer size of the window at its designed client size
    virtual QRect OuterRectPixels() const = 0;     // current outer rectangle (normal state)
    virtual QSize ClientPixels() const = 0;        // current inner size
    virtual void MoveMainWindow(int leftPixels, int topPixels) = 0;
    virtual void ResizeMainWindow(int widthPixels, int heightPixels) = 0;
    // Closes the main window without running the exit (the start-up gave up).
    virtual void UnloadMainWindow() = 0;
    // The size a sunken control-strip label needs to show `text` whole in the window's font
    // (frame included). Empty where nothing is drawn.
    virtual QSize LabelSize(const QString&) const { return {}; }
    // A tray icon can stand for the hidden main window: the player shows one and the desktop has a
    // tray to show it in. Without one, a hidden window could only come back by a remote command.
    virtual bool TrayAvailable() const { return false; }

    // --- splash and info window ---------------------------------------------------------------------
    virtual void ShowSplash(bool topmost) = 0;
    virtual void SetSplashStatus(const QString& text) = 0;
    // The failure state: status text, "&Retry" and "&Close" shown, no longer topmost.
    virtual void ShowSplashFailure(const QString& caption, const QString& status) = 0;
    virtual void CloseSplash() = 0;
    // The info window as the Help menu's "About" opens it. With `promo` it cannot be closed by its
    // button and stays on top. `place` is a number-pad digit: "1", "4", "7" at the left screen edge,
    // "3", "6", "9" at the right; "7", "8", "9" at the top, "1", "2", "3" at the bottom.
    virtual void OpenInfoWindow(bool promo, QChar place) = 0;
    // The flat look for command buttons ("/FLAT" 1): the info window's two; with 2 ("/FFLAT",
    // "/FLAT!") also the main window's two "..." buttons.
    virtual void ApplyFlatStyle(int) {}
    // Opens the help viewer, which reads the readme; an open help viewer stays as it is.
    virtual void OpenHelp() {}

    // --- other windows -------------------------------------------------------------------------------
    // The settings dialog on page `page` (0-based), with the sound output choices marked.
    virtual void OpenSetup(int page, bool markSoundChoices) = 0;
    // The settings dialog is open.
    virtual bool SetupOpen() const { return false; }
    // Opens the autorefresh setup window (frmAutoRefresh), or brings it forward when it is open.
    virtual void OpenAutoRefreshSetup() {}
    // Enables or disables the settings dialog and the autorefresh setup window where they are open
    // (disabled while a crossfade runs).
    virtual void EnableSetupWindows(bool) {}
    // The settings changed other than through the settings dialog (a preset was applied): an open
    // dialog shows them again.
    virtual void ShowSettingsInSetup() {}
    // The custom playlist window (frmCPList) and the export window (frmExport): opened, or brought
    // forward when open.
    virtual void OpenCustomPlaylist() {}
    virtual void OpenExport() {}

    // --- dialogs -------------------------------------------------------------------------------------
    // One item of a file dialog's filter: a description and its patterns, separated by ";"
    // ("*.mp2;*.mp3"). Patterns match without regard to case.
    struct FileFilter {
        QString description;
        QString patterns;
        bool operator==(const FileFilter&) const = default;
    };
    // The open dialog: existing files, several of one folder with `multiple`. Absolute paths; an
    // empty list when cancelled.
    virtual QStringList OpenFilesDialog(const QString& title, const std::vector<FileFilter>& filters,
                                        const QString& initialDir, bool multiple) = 0;
    // The save dialog, which asks before overwriting. Empty when cancelled.
    virtual QString SaveFileDialog(const QString& title, const std::vector<FileFilter>& filters,
                                   const QString& initialDir) = 0;
    // The folder browser. Empty when cancelled.
    virtual QString BrowseFolder(const QString& title) = 0;
    // A modal text prompt with a default answer. Empty when cancelled.
    virtual QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // A yes/no question; true for yes.
    virtual bool Confirm(const QString& title, const QString& question) = 0;
    virtual void ShowMessage(const QString& title, const QString& text) = 0;

    // --- desktop -------------------------------------------------------------------------------------
    virtual void SetClipboardText(const QString& text) = 0;
    // Shows the file in the desktop's file manager (its folder opened, the file selected when the
    // file manager can do that). Failures are ignored.
    virtual void ShowInFileManager(const QString& path) = 0;

    // --- main window ---------------------------------------------------------------------------------
    // Pops up a menu at the pointer: a bar menu or popup by its name ("mO", "mI") or a submenu by its
    // item array ("mCVolume", "mUMenu"), with item `defaultItem` shown as the default (-1: none).
    virtual void PopupMenu(const QString& menu, int defaultItem) = 0;
    // Gives the keyboard focus to a control.
    virtual void FocusControl(Control control, int index) = 0;

    // --- commands, keys and the exit ------------------------------------------------------------------
    // The system highlight colour (ARGB), the drawing colour of the bars and the spectrum.
    virtual quint32 SystemHighlightColor() const { return 0xFF3399FFu; }
    // Makes the main window the foreground window.
    virtual void BringToFront() {}
    // Opens the shutdown countdown window (or brings it forward).
    virtual void ShowShutdownCountdown() {}
    // The countdown window's bar filled to `step` of Countdown::Steps (0: empty) and its clock.
    virtual void ShowCountdownStep(int /*step*/, const QString& /*time*/) {}
    // What the countdown will do when it is not what its window says at first.
    virtual void ShowCountdownNote(const QString& /*note*/) {}
    virtual void CloseShutdownCountdown() {}
    // Opens the timer dialog (or brings it forward).
    virtual void OpenTimerDialog() {}
    // Opens the preset manager (or brings it forward).
    virtual void OpenPresetManager() {}
    // The preset slots were read again: an open preset manager shows them.
    virtual void PresetsChanged() {}
    // Enables or disables the main window (the exit disables it).
    virtual void SetMainWindowEnabled(bool) {}
    // Unloads every secondary window that is loaded (help, info, presets, timer, export, countdown,
    // custom playlist).
    virtual void UnloadSecondaryWindows() {}
    // The session ends: the settings dialog and the autorefresh setup close as cancelled (nothing
    // of the autorefresh setup is applied), whatever state they are in.
    virtual void CancelSetupWindows() {}
    // Ends the application once control returns to its event loop (the exit is done).
    virtual void EndApplication() {}
};
