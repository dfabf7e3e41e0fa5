#include "core/Startup.h"

#include "base/Random.h"
#include "base/TextTable.h"
#include "core/CommandLine.h"
#include "core/FileArguments.h"
#include "core/FilesLock.h"
#include "core/Player.h"
#include "settings/SettingsInBackground.h"
#include "velloria/SoundLibrary.h"

#include <QDir>
#include <QFileInfo>

using namespace CommandLineRules;

namespace {

// Kiosk mode and the switches hide menu items for good: a later rule that shows an item (such as
// DeleteFiles for the delete items) cannot bring back what a switch hid. `visible` true leaves the
// item to its own rules.
void SetMenusVisible(WindowState& w, const char* menu, std::initializer_list<int> indices, bool visible) {
    if (visible) return;
    for (int i : indices)
        w.HideMenuBySwitch(QLatin1String(menu), i);
}

void SetMenuRangeVisible(WindowState& w, const char* menu, int from, int to, bool visible) {
    if (visible) return;
    for (int i = from; i <= to; ++i)
        w.HideMenuBySwitch(QLatin1String(menu), i);
}

} // namespace

void Startup::WorkOutCommandLine(const Process& process) {
    Switches& s = p_.switches;
    const QFileInfo exe(process.executablePath);
    s.AppFolder = FolderWithSlash(exe.absolutePath());
    s.ExecutablePath = exe.absoluteFilePath();
    s.ProcessArguments = process.arguments;
    s.ProcessCommandLine = JoinArguments(process.arguments);
    s.CommandLine = s.ProcessCommandLine;
    const QString base = BasePathFor(FilesFolder(exe.absolutePath()), exe.fileName());
    s.BasePath = ApplyBaseSwitch(base, s.CommandLine, s.AppFolder);
    if (ReadsCommandFile(s.CommandLine)) ApplyCommandFile(s.CommandLine, s.BasePath + QStringLiteral("CMD"));
}

void Startup::ApplyFlatStyleAndMessageMode() {
    Switches& s = p_.switches;
    if (s.Has("/FLAT")) s.FlatStyle = 1;
    if (s.Has("/FFLAT") || s.Has("/FLAT!")) s.FlatStyle = 2;
    if (s.Has("/MSG")) s.MessageMode = 2;
    if (s.Has("/NOMSG")) s.MessageMode = 1;
}

void Startup::ApplySavedWindowRectangle() {
    Settings& st = p_.settings;
    // The values come from the settings file: sums are taken in 64 bits so that no value overflows.
    if (qint64(st.WindowLeft) + st.WindowTop + st.WindowWidth + st.WindowHeight <= 0) return;
    const QSize screen = p_.view.ScreenPixels();
    const double tx = p_.view.TwipsPerPixelX(), ty = p_.view.TwipsPerPixelY();
    const int screenW = qRound(screen.width() * tx), screenH = qRound(screen.height() * ty);
    st.WindowWidth = std::min(st.WindowWidth, screenW);
    st.WindowHeight = std::min(st.WindowHeight, screenH);
    if (qint64(st.WindowLeft) + st.WindowWidth > screenW) st.WindowLeft = screenW - st.WindowWidth;
    if (qint64(st.WindowTop) + st.WindowHeight > screenH) st.WindowTop = screenH - st.WindowHeight;
    st.WindowLeft = std::max(st.WindowLeft, 0);
    st.WindowTop = std::max(st.WindowTop, 0);
    // While the window is moved and resized, a negative stored height keeps the resize handling
    // from recording the intermediate rectangles.
    const int height = st.WindowHeight;
    st.WindowHeight = -height;
    p_.view.MoveMainWindow(qRound(st.WindowLeft / tx), qRound(st.WindowTop / ty));
    const QRect outer = p_.view.OuterRectPixels();
    p_.view.ResizeMainWindow(qRound(st.WindowWidth / tx), outer.height());
    st.WindowHeight = height;
    p_.view.ResizeMainWindow(qRound(st.WindowWidth / tx), qRound(st.WindowHeight / ty));
}

void Startup::ApplyKioskMode() {
    WindowState& w = p_.window;
    Settings& st = p_.settings;
    const int doubleClick = st.PlaylistDoubleClick;

    // Control strip: only the title, the position (disabled) and the information box remain.
    if (st.GetFileInfos) {
        w.SetPanelHeight(68);
        QRect text = w.Get(Control::eText).Place;
        text.moveTop(p_.layout.RowBelowPosition());
        w.SetPlace(Control::eText, InfoText, text);
    } else {
        w.SetPanelHeight(27);
    }
    for (int i = 0; i <= 7; ++i)
        w.SetVisible(Control::eLabel, i, false);
    w.SetVisible(Control::ePic, AnalyzerPic, false);
    w.SetVisible(Control::eImage, TimerImage, false);
    w.SetEnabled(Control::ePic, PositionBar, false);
    w.SetDropsAllowed(false);

    // File menu: only "Load playlist", its separator and "Quit" (and with "/CD" the CD items, which
    // the drive detection shows).
    SetMenuRangeVisible(w, "mFMenu", 0, 2, false);
    SetMenuRangeVisible(w, "mFMenu", 3, 5, p_.switches.Has("/CD"));
    SetMenuRangeVisible(w, "mFMenu", 6, 7, false);
    SetMenuRangeVisible(w, "mFMenu", 9, 13, false);
    // Playcontrol menu.
    SetMenusVisible(w, "mCMenu", {0, 2, 3, 7, 8, 9, 10, 11, 12}, false);
    SetMenusVisible(w, "mCMenu", {1, 4}, doubleClick == 0);
    SetMenusVisible(w, "mCMenu", {5, 6}, doubleClick != 2);
    SetMenusVisible(w, "mCMenu", {13, 14}, p_.switches.AllowVolume);
    // Current song submenu: the delete and file manager items.
    SetMenuRangeVisible(w, "mUMenu", 2, 5, false);
    // Playlist menu.
    SetMenusVisible(w, "mPMenu", {0}, doubleClick == 0);
    SetMenusVisible(w, "mPMenu", {1}, doubleClick != 2);
    SetMenuRangeVisible(w, "mPMenu", 9, 14, false);
    SetMenusVisible(w, "mPMenu", {18, 19}, false);
    w.SetMenuCaption(QStringLiteral("mPMenu"), 21, Text(234));
    // Tools and Options menus.
    SetMenusVisible(w, "mT", {WholeMenu}, false);
    SetMenusVisible(w, "mO", {WholeMenu}, false);

    st.MinimizeToTray = false;
    st.ShowTrayIcon = false;
    if (st.EndSongMode == 3) st.EndSongMode = 0;
    st.AutoPlay = true;
    p_.play.AutoPlayArmed = true;
    p_.startup.FailSaveSeen = false;
    p_.startup.SpectrumAtStart = false;
}

void Startup::DetectCdDrives() {
    WindowState& w = p_.window;
    p_.startup.CdDrives = p_.sound.CdDriveLetters().toUpper();
    const QString& drives = p_.startup.CdDrives;
    w.SetMenuVisible(QStringLiteral("mFMenu"), 3, drives.size() == 1);
    w.SetMenuVisible(QStringLiteral("mFMenu"), 4, drives.size() > 1);
    if (drives.size() > 1) {
        for (int i = 0; i < drives.size(); ++i) {
            w.SetMenuCaption(QStringLiteral("mCDMenu"), i, Text(205, QStringLiteral("&") + drives[i] + u':'));
            w.SetMenuVisible(QStringLiteral("mCDMenu"), i, true);
        }
    }
    w.SetMenuVisible(QStringLiteral("mFMenu"), 5, true);
}

void Startup::ApplyMenuSwitches() {
    WindowState& w = p_.window;
    const Switches& s = p_.switches;
    if (s.Has("/NOPLMENU")) {
        SetMenusVisible(w, "mFMenu", {8}, false);
        SetMenusVisible(w, "mFMenu", {14}, !s.Locked);
    }
    if (s.Has("/SHELL")) {
        w.SetMenuCaption(QStringLiteral("mFMenu"), 15, Text(214));
        w.SetMenuCaption(QStringLiteral("mIMenu"), 27, Text(358));
    }
    if (s.Has("/NOQUIT")) {
        SetMenusVisible(w, "mFMenu", {14}, false);
        SetMenusVisible(w, "mIMenu", {26, 27}, false);
        if (s.Has("/NOPLMENU") && s.Locked)
            SetMenusVisible(w, "mF", {WholeMenu}, false);
        else
            SetMenusVisible(w, "mFMenu", {15}, false);
    }
    if (s.Has("/SECURE")) {
        SetMenusVisible(w, "mFMenu", {0, 2, 7, 11}, false);
        SetMenuRangeVisible(w, "mUMenu", 2, 5, false);
        SetMenuRangeVisible(w, "mPMenu", 18, 21, false);
        SetMenusVisible(w, "mOLoadPSet", {0, 1}, false);
        SetMenusVisible(w, "mTMenu", {6, 7}, false);
        SetMenuRangeVisible(w, "mIMenu", 21, 23, false);
    }
    if (s.Has("/NOSETUP")) {
        SetMenusVisible(w, "mOMenu", {11, 12, 13, 15}, false);
        SetMenusVisible(w, "mIOptions", {7, 8}, false);
        p_.startup.FailSaveSeen = false;
    }
    if (s.Has("/NOAUTOSETUP")) {
        SetMenusVisible(w, "mTMenu", {3}, false);
        // Its separator follows the autorefresh items (a rule of its own, kept by the playlist
        // operations); kiosk mode and "/NOAUTOREFRESH" hide it for good.
        w.SetMenuVisible(QStringLiteral("mTMenu"), 4, p_.AutoRefreshDirCount() > 0);
        SetMenusVisible(w, "mTMenu", {4}, !s.Locked && !s.Has("/NOAUTOREFRESH"));
    }
    if (s.Has("/NOAUTOREFRESH")) SetMenuRangeVisible(w, "mTMenu", 0, 4, false);
    if (s.Has("/NOSPECTRUM")) {
        p_.startup.SpectrumAtStart = false;
        w.SetMenuChecked(QStringLiteral("mOMenu"), 1, false);
        SetMenusVisible(w, "mOMenu", {1}, false);
        w.SetVisible(Control::ePic, AnalyzerPic, false);
    }
    if (s.Has("/NOPRESETS")) SetMenusVisible(w, "mOMenu", {11}, false);
}

void Startup::LoadStartupPlaylist() {
    const Switches& s = p_.switches;
    p_.view.SetSplashStatus(Text(105));
    p_.SetBusy(true);
    // Songs and folders named on the command line join the default playlist as a drop adds them.
    const QStringList named = FileArguments(s.ProcessArguments, QDir::currentPath());
    const bool addNamed = AddsAsDrop(named);
    if (!s.Has("/NOLOADLIST")) {
        PlaylistFile& files = p_.playlistFile;
        const QString defaultPlaylist = s.BasePath + QStringLiteral("m3u");
        // The command file may name another playlist; the same file again would only be read
        // twice to the same end (a playlist over the limit loads in part and reports failure).
        const QString processFile = CommandLineFile(s.ProcessCommandLine);
        const QString commandFile = CommandLineFile(s.CommandLine);
        if (addNamed || (!files.LoadPlaylist(processFile, true, false) &&
                         (commandFile == processFile || !files.LoadPlaylist(commandFile, true, false)))) {
            files.LoadPlaylist(defaultPlaylist, true, false);
            files.PlaylistFileName = defaultPlaylist;
        }
    }
    p_.SetBusy(false);
    if (addNamed) p_.dragDrop.AddNamed(named);
    p_.clock.DoEvents();
}

void Startup::ShowFirstWindowState() {
    // Said once, in the window's information box (until a song's information takes its place).
    if (!p_.switches.OwnsFiles)
        p_.window.SetCaption(Control::eText, InfoText,
                             Text(715, QFileInfo(p_.switches.BasePath).absolutePath()));
    if (p_.startup.FailSaveSeen) {
        ShowWindow(WindowShow::Normal);
        p_.clock.DoEvents();
        p_.view.OpenSetup(2, true);
        p_.play.AutoPlayArmed = false;
    } else if (p_.settings.AutoPlay) {
        p_.songControl.PlaySong();
        if (p_.play.Playing) {
            if (p_.tray.HidesWindow()) {
                ShowWindow(WindowShow::Hidden);
                p_.startup.InTray = true;
            } else {
                ShowWindow(WindowShow::Minimized);
            }
        } else {
            ShowWindow(WindowShow::Normal);
        }
    } else {
        ShowWindow(WindowShow::Normal);
    }
}

// The controls follow the window from its first showing on, whatever state it shows in.
void Startup::ShowWindow(WindowShow how) {
    p_.view.ShowMainWindow(how);
    p_.layout.Form_Resize();
    p_.layout.PlaceControls();
}

bool Startup::Load(const Process& process) {
    const bool started = RunSequence(process);
    p_.exit.StartupFinished();
    return started;
}

bool Startup::RunSequence(const Process& process) {
    Switches& s = p_.switches;
    if (s.AppEnding) {
        p_.view.UnloadMainWindow();
        return false;
    }
    s.ProcessId = process.processId;
    p_.view.ShowSplash(true);
    p_.clock.DoEvents();
    p_.view.SetSplashStatus(Text(101));
    p_.clock.DoEvents();
    SeedRandom(p_.clock.Hundredths());

    // Default window rectangle: the designed size (wider and taller where the font needs it),
    // centred on the screen.
    p_.layout.FitToFont();
    const double tx = p_.view.TwipsPerPixelX(), ty = p_.view.TwipsPerPixelY();
    const QSize designed = p_.view.DesignedOuterPixels(), screen = p_.view.ScreenPixels();
    p_.settings.WindowWidth = qRound(designed.width() * tx);
    p_.settings.WindowHeight = qRound(designed.height() * ty);
    p_.settings.WindowLeft = qRound((screen.width() * tx - p_.settings.WindowWidth) / 2);
    p_.settings.WindowTop = qRound((screen.height() * ty - p_.settings.WindowHeight) / 2);
    p_.remoteControl.HighlightColor = p_.view.SystemHighlightColor();
    p_.startup.GestureDX = qRound(45 * tx);
    p_.startup.GestureDY = qRound(45 * ty);

    WorkOutCommandLine(process);
    // Another player on the same files keeps them: this one reads them and writes none of them.
    s.OwnsFiles = filesLock_.Take(s.BasePath);

    p_.window.SetWindowIcon(200);
    p_.window.SetWindowCaption(Text(0));
    p_.play.SongTitle = Text(0);

    p_.view.SetSplashStatus(Text(102));
    if (!s.Has("/FAILSAVE") && !s.Has("/NOLOADSETTINGS") && !s.Has("/DEFAULT"))
        p_.settingsFile.ReadStartupSettings();
    // The fail-safe mark of a player that runs is not a start of this one that failed.
    if (!s.OwnsFiles) p_.startup.FailSaveSeen = false;

    ApplyFlatStyleAndMessageMode();
    if (s.FlatStyle != 0) p_.view.ApplyFlatStyle(s.FlatStyle);
    ApplySavedWindowRectangle();
    s.Locked = s.Has("/LOCKED") || s.Has("/KIOSK");
    s.AllowVolume = s.Has("/VOLUME");

    // The fail-safe copy: safe sound values now, the real ones only at a save-all write. Its flush
    // to disk runs beside the next steps, and it is on disk before the sound output is opened (a
    // driver that hangs the machine leaves the safe values behind).
    std::future<bool> failSafeCopy;
    if (!s.Locked && !s.Has("/NOSAVESETTINGS") && s.OwnsFiles)
        failSafeCopy = SaveSettingsInBackground(p_, false, QStringLiteral("ini"), p_.startup.SpectrumAtStart);

    if (s.Locked) ApplyKioskMode();
    if (!s.Locked || s.Has("/CD")) DetectCdDrives();
    ApplyMenuSwitches();
    if (failSafeCopy.valid()) failSafeCopy.wait();

    p_.view.SetSplashStatus(Text(103));
    if (!p_.sound.InitSound(true) || s.AppEnding) return false;

    p_.remoteControl.Start();
    if (p_.settings.GlobalPlayKeys) {
        p_.view.SetSplashStatus(Text(104));
        p_.hotKeys.SetGlobalKeys();
    }
    p_.volume.SetVolume(p_.settings.Volume, true);

    LoadStartupPlaylist();

    p_.tray.TrayRefreshTime = p_.clock.Seconds();
    p_.view.SetSplashStatus(Text(107));
    p_.window.SetMenuCaption(QStringLiteral("mFPLoad"), 0, Text(55));
    p_.fileMenu.ListPlaylists();
    p_.presets.GetPresets();
    p_.clock.DoEvents();

    if (p_.settings.RepeatMode == 2) p_.controlStrip.Click(4);

    ShowFirstWindowState();

    p_.tray.TrayMode = 0;
    p_.tray.ShowTray();
    p_.clock.DoEvents();

    if (p_.playlist.CurrentEntry != 0) {
        p_.playlist.SelectEntry(p_.playlist.CurrentEntry, false);
        p_.clock.DoEvents();
        p_.UpdateDisplay(DisplayUpdate::State);
    }

    p_.clock.StartTimer(ClockTimerId, 1000, [this] { p_.timerProcedures.ClockTimerProc(); });
    p_.guards.EndWatch = true;

    p_.startup.SpectrumApplied = true;
    if (p_.startup.SpectrumAtStart) p_.spectrum.SetShowSpectrum(true);

    if (!p_.startup.FailSaveSeen) {
        if (s.Has("/FS"))
            ShowWindow(WindowShow::Maximized);
        else if (s.Has("/VISIBLE"))
            ShowWindow(WindowShow::Normal);
    }

    // The info window: asked for, or an engine older than 3.62.
    const bool promo = s.Has("/PROMO"), info = s.Has("/INFO");
    auto engine = p_.sound.Library();
    const bool oldEngine = engine && engine->FSOUND_GetVersion() < 3.62f && !s.Has("/NOVERWARN");
    if (promo || info || oldEngine) {
        // The digit after the switch places the window like the number pad: 7 top left, 3 bottom right.
        QChar digit;
        if (promo) digit = CharAfterSwitch(s.CommandLine, QLatin1String("/PROMO"));
        if (digit.isNull() && info) digit = CharAfterSwitch(s.CommandLine, QLatin1String("/INFO"));
        p_.menuCommands.About(promo, digit);
        // A promotion stays on screen: nothing offers to open or close it again.
        SetMenusVisible(p_.window, "mHm", {1, 2}, !promo);
    } else {
        p_.view.CloseSplash();
    }
    return true;
}
