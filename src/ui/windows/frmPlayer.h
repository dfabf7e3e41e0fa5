// The main window. It owns the Player, mirrors its WindowState and playlist, and forwards the
// user's events to it.
#pragma once

#include "core/Player.h"
#include "core/PlayerView.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>

class PlayerInputFilter;
class QLabel;
class QListView;
class QPlainTextEdit;
class QToolButton;
class MenuMirror;
class frmHelp;
class frmInfo;
class frmSetup;
class frmAutoRefresh;
class frmPreset;
class frmShutDown;
class frmTimer;
class frmSPDisplay;
class SystemTrayIcon;

class frmPlayer : public QMainWindow, public PlayerView {
    Q_OBJECT
public:
    frmPlayer(Clock& clock, frmInfo& splash);
    ~frmPlayer() override;

    // Runs the start-up. False when the player gave up; the window then unloads itself.
    bool Load(const Startup::Process& process);
    Player& player() { return *player_; }
    // A control by its name and index (eLabel(9) is Widget(Control::eLabel, TitleLabel)).
    QWidget* Widget(Control control, int index) const;
    MenuMirror& menus() { return *menus_; }

    // --- PlayerView --------------------------------------------------------------------------------
    QSize ScreenPixels() const override;
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;
    WindowShow MainWindowShow() const override;
    void ShowMainWindow(WindowShow how) override;
    QSize DesignedOuterPixels() const override;
    QRect OuterRectPixels() const override;
    QSize ClientPixels() const override;
    void MoveMainWindow(int leftPixels, int topPixels) override;
    void ResizeMainWindow(int widthPixels, int heightPixels) override;
    void UnloadMainWindow() override;
    QSize LabelSize(const QString& text) const override;
    bool TrayAvailable() const override;
    void ShowSplash(bool topmost) override;
    void SetSplashStatus(const QString& text) override;
    void ShowSplashFailure(const QString& caption, const QString& status) override;
    void CloseSplash() override;
    void OpenInfoWindow(bool promo, QChar place) override;
    void ApplyFlatStyle(int style) override;
    void OpenHelp() override;
    void OpenSetup(int page, bool markSoundChoices) override;
    bool SetupOpen() const override;
    void EnableSetupWindows(bool enabled) override;
    void ShowSettingsInSetup() override;
    frmSetup* SetupWindow() const;
    void OpenAutoRefreshSetup() override;
    void OpenCustomPlaylist() override; // frmPlayerTools.cpp
    void OpenExport() override;
    QStringList OpenFilesDialog(const QString& title, const std::vector<FileFilter>& filters,
                                const QString& initialDir, bool multiple) override;
    QString SaveFileDialog(const QString& title, const std::vector<FileFilter>& filters,
                           const QString& initialDir) override;
    QString BrowseFolder(const QString& title) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    bool Confirm(const QString& title, const QString& question) override;
    void ShowMessage(const QString& title, const QString& text) override;
    void SetClipboardText(const QString& text) override;
    void ShowInFileManager(const QString& path) override;
    void PopupMenu(const QString& menu, int defaultItem) override;
    void FocusControl(Control control, int index) override;
    // Commands, keys and the exit (frmPlayerInput.cpp).
    quint32 SystemHighlightColor() const override;
    void BringToFront() override;
    void SetMainWindowEnabled(bool enabled) override;
    void UnloadSecondaryWindows() override;
    void CancelSetupWindows() override;
    void EndApplication() override;
    // The timer dialog, the countdown window and the preset manager (frmPlayerDialogs.cpp).
    void ShowShutdownCountdown() override;
    void ShowCountdownStep(int step, const QString& time) override;
    void ShowCountdownNote(const QString& note) override;
    void CloseShutdownCountdown() override;
    void OpenTimerDialog() override;
    void OpenPresetManager() override;
    void PresetsChanged() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Files dropped on the window (frmPlayerDrops.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Key preview, the playlist's mouse and the "..." buttons go to the key and gesture logic.
    void ConnectInput();
    void CreateControls();
    void MirrorControl(Control control, int index);
    void MirrorWindow();
    bool DropDownEvent(int index, QEvent* event);
    void ApplyPendingOuterSize();
    // The window a message or a question belongs to: the player's window the user is in (a dialog
    // that raised it), so that it comes back to that window when it closes; else the main window.
    QWidget* DialogOwner();
    // The least inner width: the control strip with the analyzer, and the menu bar unfolded.
    int MinimumClientWidth() const;
    // Drag and drop (frmPlayerDrops.cpp): the strip labels that take drops, drops on a label, and a
    // drag out of the playlist.
    void SetUpDrops();
    bool LabelDragEvent(int index, QEvent* event);
    void StartListDrag();
    // Loads, fills or unloads the mini display window as the logic asks.
    void MirrorMiniDisplay();

    frmInfo& splash_;
    QPointer<frmSetup> setup_; // the settings dialog while it is open
    QPointer<frmHelp> help_;   // while the help viewer is open
    QString executableName_;   // the readme installed beside the executable has its stem
    std::unique_ptr<Player> player_;
    QWidget* client_ = nullptr;
    QWidget* panel_ = nullptr; // ePic(0)
    QListView* lPlayList = nullptr;
    std::map<ControlKey, QWidget*> controls_;
    std::map<QObject*, ControlKey> controlOf_;
    MenuMirror* menus_ = nullptr;
    std::map<int, QIcon> icons_; // window icons by picture number
    bool loaded_ = false;
    bool shown_ = false;       // the start-up has shown the window (hidden in the tray counts)
    bool hiddenAsked_ = false; // the logic last asked for the window to be hidden
    QSize pendingOuter_;       // outer size asked for before the window manager's frame was known
    QSize pendingInner_;       // the inner size given for it meanwhile
    PlayerInputFilter* input_ = nullptr;
    QPointer<frmAutoRefresh> autoRefreshWindow_;
    void UnloadDialogs();
    QPointer<frmTimer> timerDialog_;
    QPointer<frmShutDown> countdownWindow_;
    QPointer<frmPreset> presetManager_;
    SystemTrayIcon* trayIcon_ = nullptr;
    std::unique_ptr<frmSPDisplay> spDisplay_; // exists only while shown
};
