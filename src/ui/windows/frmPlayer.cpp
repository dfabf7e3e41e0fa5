/*
 * Joins the player's logic to its main window. The logic keeps the wanted state of controls and
 * window in player_->window; its change signals run MirrorControl and MirrorWindow, which copy
 * that state onto the widgets. Input goes the other way: an event filter looks up which control a
 * widget stands for and calls the matching logic method. The remaining methods are what the logic
 * calls through PlayerView for sizes, dialogs and secondary windows. Load must succeed before
 * filtered input reaches the logic, and the first ShowMainWindow starts the layout rule on
 * resizes.
 */
#include "ui/windows/frmPlayer.h"

#include "base/TextTable.h"
#include "base/WindowMessages.h"
#include "platform/FileManager.h"
#include "playlist/frmAutoRefresh.h"
#include "settings/frmSetup.h"
#include "ui/widgets/Bars.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/FrequencyBars.h"
#include "ui/widgets/MakeFlat.h"
#include "ui/widgets/MenuMirror.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/PlaylistDelegate.h"
#include "ui/widgets/PlaylistView.h"
#include "ui/widgets/ScreenPlace.h"
#include "ui/widgets/SystemTrayIcon.h"
#include "ui/windows/frmHelp.h"
#include "ui/windows/frmInfo.h"
#include "ui/windows/frmPlayerInput.h"
#include "ui/windows/frmSPDisplay.h"
#include "ui/windows/kwMenuA.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

namespace {

QLabel* SunkenLabel(QWidget* parent, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(alignment);
    // Song titles and file names may contain characters that look like markup; as plain text they
    // appear as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A dialog filter: "description (patterns)". Patterns match without regard to case on every file
// system: "*.mp3" becomes "*.[mM][pP]3".
QString DialogFilter(const std::vector<PlayerView::FileFilter>& filters) {
    QStringList items;
    for (const PlayerView::FileFilter& f : filters) {
        QStringList patterns;
        // The patterns come separated by semicolons and leave separated by spaces, as Qt expects:
        // "*.mp3;*.ogg" gives two patterns, and an empty part between two semicolons is dropped.
        for (const QString& pattern : f.patterns.split(u';', Qt::SkipEmptyParts)) {
            QString caseless;
            for (QChar c : pattern)
                caseless +=
                    c.isLetter() ? QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper()) : QString(c);
            patterns << caseless;
        }
        items << QStringLiteral("%1 (%2)").arg(f.description, patterns.join(u' '));
    }
    return items.join(QStringLiteral(";;"));
}

} // namespace

// The player is built first because the controls take their models from it. CreateControls must
// then run before the connections and the mirroring below, which use lPlayList and the controls_
// map.
frmPlayer::frmPlayer(Clock& clock, frmInfo& splash)
    : splash_(splash), player_(std::make_unique<Player>(clock, *this)) {
    setObjectName(QStringLiteral("frmPlayer"));
    setAcceptDrops(true);
    CreateControls();
    SetUpDrops();
    ConnectInput();
    menus_ = new MenuMirror(player_->window, menuBar(), this, [this](const QString& items, int index) {
        player_->menuCommands.Choose(items, index);
    });
    connect(&player_->window, &WindowState::controlChanged, this, &frmPlayer::MirrorControl);
    connect(&player_->window, &WindowState::windowChanged, this, &frmPlayer::MirrorWindow);
    trayIcon_ = new SystemTrayIcon(player_->tray, this);
    player_->tray.SetHost(trayIcon_);
    connect(&player_->miniDisplay, &MiniDisplay::changed, this, &frmPlayer::MirrorMiniDisplay);
    connect(&player_->playlist, &Playlist::ensureVisible, this,
            [this](int row) { lPlayList->scrollTo(player_->playlist.index(row)); });
    connect(lPlayList, &QListView::doubleClicked, this, [this] { player_->songOrder.PlaylistDoubleClick(); });
    // The total of the marked songs follows the marks and the lengths read meanwhile.
    const auto showTotal = [this] {
        static_cast<PlaylistView*>(lPlayList)->SetSelectionTotal(player_->playlist.SelectionTotal());
    };
    connect(&player_->playlist.Selection(), &QItemSelectionModel::selectionChanged, this, showTotal);
    connect(&player_->playlist, &Playlist::dataChanged, this, showTotal);
    connect(&player_->playlist, &Playlist::modelReset, this, showTotal);
    // The signals report changes only, so the state the player already holds is copied once by
    // hand for each control and then for the window.
    for (const auto& [key, widget] : controls_)
        MirrorControl(key.control, key.index);
    MirrorWindow();
}

frmPlayer::~frmPlayer() {
    // The secondary windows are children, deleted only after the player they work on.
    UnloadDialogs();
    // The tray logic lets go of the icon before the members are destroyed; the icon itself is a
    // child and is deleted later, with the other children.
    player_->tray.SetHost(nullptr);
}

void frmPlayer::CreateControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    // The layout places the controls by explicit geometry, so the client area sets no lower limit
    // itself; MirrorWindow later gives it a minimum width.
    client_->setMinimumSize(0, 0);
    resize(MainLayout::ClientWidth, MainLayout::ClientHeight + menuBar()->sizeHint().height());

    const QFont listFont = FixedPitchFont();
    lPlayList = new PlaylistView(client_);
    lPlayList->setFont(listFont);
    lPlayList->setUniformItemSizes(true); // rows of one height: 32768 rows lay out at once
    lPlayList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lPlayList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lPlayList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lPlayList->setItemDelegate(new PlaylistDelegate(lPlayList));
    lPlayList->setModel(&player_->playlist);
    // setModel has created a selection model of the view's own. It is replaced by the playlist's,
    // so that marks made in the view and marks made by the logic are the same. The view does not
    // delete the replaced one, hence the delete. setModel has to come first, as it would install a
    // new selection model again.
    QItemSelectionModel* old = lPlayList->selectionModel();
    lPlayList->setSelectionModel(&player_->playlist.Selection());
    delete old;
    controls_[{Control::lPlayList, PlayListView}] = lPlayList;

    auto* dirLabel = SunkenLabel(client_, Qt::AlignLeft | Qt::AlignVCenter);
    dirLabel->setFont(listFont);
    controls_[{Control::eLabel, DirectoryLabel}] = dirLabel;
    // Both buttons start on the client area; HistoryButton moves into the panel once that exists,
    // further down.
    for (int i = 0; i < 2; ++i)
        controls_[{Control::eButton, i}] = new QToolButton(client_);
    auto* dirList = new QListView(client_);
    dirList->setFont(listFont);
    dirList->setModel(&player_->playlist.DirList());
    dirList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    controls_[{Control::eDropDown, DirectoriesList}] = dirList;
    auto* history = new QListView(client_);
    history->setFont(listFont);
    history->setModel(&player_->history.Rows());
    history->setEditTriggers(QAbstractItemView::NoEditTriggers);
    controls_[{Control::eDropDown, HistoryList}] = history;
    controls_[{Control::ePicX, StatePicture}] = new QLabel(client_);

    panel_ = new QWidget(client_);
    controls_[{Control::ePic, PanelPic}] = panel_;
    controls_[{Control::eButton, HistoryButton}]->setParent(panel_);
    controls_[{Control::eImage, FormatImage}] = new QLabel(panel_);
    controls_[{Control::eLabel, TitleLabel}] = SunkenLabel(panel_, Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i <= 7; ++i)
        controls_[{Control::eLabel, i}] = SunkenLabel(panel_, Qt::AlignCenter);
    auto* position = new Bar(Bar::Kind::Position, panel_);
    // The bars hand over the x position of the click, and the logic turns it into a song position
    // or a volume.
    position->OnLeftButton = [this](int x) { player_->songControl.PositionBarClick(x); };
    controls_[{Control::ePic, PositionBar}] = position;
    auto* volume = new Bar(Bar::Kind::Volume, panel_);
    volume->OnLeftButton = [this](int x) { player_->volume.VolumeBarMouse(x); };
    controls_[{Control::ePic, VolumeBar}] = volume;
    controls_[{Control::ePic, AnalyzerPic}] = new FrequencyBars(player_->spectrum, panel_);
    controls_[{Control::eImage, TimerImage}] = new QLabel(panel_);
    auto* info = new QPlainTextEdit(panel_);
    info->setReadOnly(true);
    info->setFrameStyle(QFrame::NoFrame);
    controls_[{Control::eText, InfoText}] = info;

    // Indexed by the numeric value of Control, so the names must stand in the order of that
    // enumeration. Label 3, for example, gets the object name "eLabel(3)".
    static const char* names[] = {"eLabel", "eButton", "ePic",      "ePicX",
                                  "eText",  "eImage",  "eDropDown", "lPlayList"};
    for (auto& [key, widget] : controls_) {
        widget->setObjectName(
            QStringLiteral("%1(%2)").arg(QLatin1String(names[static_cast<int>(key.control)])).arg(key.index));
        // The reverse of controls_: the event filter receives only an object and finds its control
        // and index here. A widget added to controls_ after this loop would get no name and no
        // filter.
        controlOf_[widget] = key;
        widget->installEventFilter(this);
    }
    // An item view receives mouse events on its viewport and key and focus events on itself. Both
    // objects are therefore filtered and lead to the same control.
    dirList->viewport()->installEventFilter(this);
    controlOf_[dirList->viewport()] = {Control::eDropDown, DirectoriesList};
    history->viewport()->installEventFilter(this);
    controlOf_[history->viewport()] = {Control::eDropDown, HistoryList};
}

// Gives null for a pair that has no widget, which MirrorControl and FocusControl take as nothing
// to do.
QWidget* frmPlayer::Widget(Control control, int index) const {
    auto it = controls_.find({control, index});
    return it == controls_.end() ? nullptr : it->second;
}

// Copies the whole state of one control, whichever part of it changed, so it can be called at any
// time and repeated without harm. Data flows only from the state to the widget here.
void frmPlayer::MirrorControl(Control control, int index) {
    QWidget* widget = Widget(control, index);
    if (!widget) return;
    const ControlState& s = player_->window.Get(control, index);
    widget->setGeometry(s.Place); // an empty place (a width or height of 0) is a place too
    widget->setVisible(s.Visible);
    widget->setEnabled(s.Enabled);
    widget->setToolTip(s.ToolTip);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A picture is drawn once its control is shown, and again only when it or its size changes.
        if (s.Picture == 0)
            label->setText(s.Caption);
        else if (s.Visible)
            ShowLabelPicture(label, s.Picture, s.Place.size());
    } else if (auto* button = qobject_cast<QToolButton*>(widget)) {
        button->setText(s.Caption);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget); text && text->toPlainText() != s.Caption) {
        // Reached only when the text differs, because setting it again would throw away the
        // reader's scroll position and selection.
        text->setPlainText(s.Caption);
    }
    // Highlighting uses palette roles instead of fixed colours, so it follows a change of the
    // desktop's palette. Without highlighting the label does not fill its background and the
    // parent shows through.
    if (control == Control::eLabel) {
        widget->setBackgroundRole(s.Highlighted ? QPalette::Highlight : QPalette::Window);
        widget->setForegroundRole(s.Highlighted ? QPalette::HighlightedText : QPalette::WindowText);
        widget->setAutoFillBackground(s.Highlighted);
    }
    if (auto* bar = dynamic_cast<Bar*>(widget)) bar->SetValue(s.Value);
    if (control == Control::eDropDown && s.Visible) {
        // The list opens on the row of the directory shown, or of the song that plays.
        auto* list = static_cast<QListView*>(widget);
        const int row = index == 0 ? player_->playlist.DirListIndex : player_->history.ListIndex;
        // A negative row means that no entry matches; the list then keeps the current row it had.
        if (row >= 0) list->setCurrentIndex(list->model()->index(row, 0));
        // The list lies over its sibling controls and would otherwise open behind those created
        // after it.
        list->raise();
    }
}

void frmPlayer::MirrorWindow() {
    const WindowState& w = player_->window;
    setWindowTitle(w.Caption);
    auto icon = icons_.find(w.Icon);
    // Each icon number is drawn once and kept. Copies of a QIcon share their cache key, so
    // comparing keys shows whether the window already has this icon and saves setting it again.
    if (icon == icons_.end()) icon = icons_.emplace(w.Icon, PictureIcon(w.Icon)).first;
    if (windowIcon().cacheKey() != icon->second.cacheKey()) setWindowIcon(icon->second);
    setAcceptDrops(w.DropsAllowed);
    client_->setMinimumWidth(MinimumClientWidth());
    // The fixed-pitch list font sets the width of a character; the extent counts 7 pixels for one.
    auto* delegate = static_cast<PlaylistDelegate*>(lPlayList->itemDelegate());
    const int charWidth = QFontMetrics(lPlayList->font()).horizontalAdvance(u'M');
    // The logic counts 7 pixels for a character plus 4 for the margin. An extent of 704 stands for
    // 100 characters; at a real width of 9 pixels it becomes 100 * 9 + 4 = 904. An extent of 4 or
    // less gives 0, which leaves the rows at their natural width.
    const int extent = w.HorizontalExtent > 4 ? (w.HorizontalExtent - 4) / 7 * charWidth + 4 : 0;
    if (delegate->Extent != extent) {
        delegate->Extent = extent;
        // The view keeps the row sizes it has measured and cannot notice a changed delegate field,
        // so it has to be told to measure again.
        lPlayList->doItemsLayout();
    }
}

// Runs the start-up sequence with the folder for the sound library already set. While it runs,
// loaded_ is still unset: input on the controls goes past the logic, and a close is accepted
// without asking. The file name kept here is used later to find the readme for the help window.
bool frmPlayer::Load(const Startup::Process& process) {
    player_->sound.LibraryFolder = QFileInfo(process.executablePath).absolutePath();
    executableName_ = QFileInfo(process.executablePath).fileName();
    loaded_ = player_->startupSequence.Load(process);
    return loaded_;
}

// --- events ----------------------------------------------------------------------------------------------

bool frmPlayer::eventFilter(QObject* watched, QEvent* event) {
    auto it = controlOf_.find(watched);
    if (it == controlOf_.end() || !loaded_) return QMainWindow::eventFilter(watched, event);
    const auto [control, index] = it->second;
    ControlStrip& strip = player_->controlStrip;
    switch (control) {
    case Control::eLabel:
        // The drag handling sees each label event first, and an event it takes does not count as a
        // click.
        if (LabelDragEvent(index, event)) return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Labels 0 to 5 behave like buttons: a left press counts only if the mouse is released
            // over the label, so moving off it cancels. Labels from 6 on pass on the release of
            // whichever button it was, wherever the mouse is.
            if (index <= 5) {
                if (mouse->button() == Qt::LeftButton &&
                    static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint()))
                    strip.Click(index);
            } else {
                strip.LabelMouseUp(index, MouseButtonsOf(mouse->button()));
            }
            return true;
        }
        break;
    case Control::eButton:
        if (event->type() == QEvent::MouseButtonPress) {
            // The logic acts on the press, and the event ends here, so the tool button neither
            // sinks in nor emits clicked.
            strip.ButtonMouseDown(index);
            return true;
        }
        break;
    case Control::eImage:
        if (index == 1 && event->type() == QEvent::MouseButtonDblClick) {
            strip.TimerImageDblClick();
            return true;
        }
        break;
    case Control::eDropDown:
        return DropDownEvent(index, event) || QMainWindow::eventFilter(watched, event);
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Handles both drop-down lists: index 0 is the list of directories, the other one the history.
// Returns true only for an event that is used up; key and focus events also go on to the list's
// default handling.
bool frmPlayer::DropDownEvent(int index, QEvent* event) {
    Player& p = *player_;
    auto* list = static_cast<QListView*>(Widget(Control::eDropDown, index));
    // While the player is busy, keys and clicks choose nothing, but losing the focus still closes
    // the list.
    const bool busy = p.guards.Busy || p.guards.Working;
    auto choose = [&](bool go) {
        // The list closes through the window state, not by hiding the widget, so that state and
        // screen agree. Its current row is then stored, or -1 when there is none, before the go or
        // mark method that works from it is called.
        p.window.SetVisible(Control::eDropDown, index, false);
        const int row = list->currentIndex().isValid() ? list->currentIndex().row() : -1;
        if (index == 0) {
            p.playlist.DirListIndex = row;
            if (go)
                p.playlist.DirListGo();
            else
                p.playlist.DirListMark();
        } else {
            p.history.ListIndex = row;
            if (go)
                p.history.HistoryGo();
            else
                p.history.HistoryMark();
        }
    };
    switch (event->type()) {
    case QEvent::FocusOut:
        p.window.SetVisible(Control::eDropDown, index, false);
        break;
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (busy) break;
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
            choose(true);
        else if (key == Qt::Key_Escape)
            choose(false);
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (busy) break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The event may have arrived at the list or at its viewport, whose coordinates differ by
        // the list's frame, so the global position is mapped. A release below the last row hits
        // nothing and leaves the current row as the choice.
        const QModelIndex row =
            list->indexAt(list->viewport()->mapFromGlobal(mouse->globalPosition().toPoint()));
        if (row.isValid()) list->setCurrentIndex(row);
        // The left button goes to the row, like Enter; another button only marks it, like Esc.
        choose(mouse->button() == Qt::LeftButton);
        return true;
    }
    default:
        break;
    }
    return false;
}

void frmPlayer::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A size that someone else chose replaces the one waiting for the frame.
    if (event->size() != pendingInner_) pendingOuter_ = QSize();
    ApplyPendingOuterSize();
    // Until the first showing the logic may still be setting sizes, and the layout rule stays out
    // of it.
    if (shown_) player_->layout.Form_Resize();
}

void frmPlayer::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The frame can become known with a move and no resize, so a waiting outer size is tried here
    // as well.
    ApplyPendingOuterSize();
}

// The window manager frames the window only once it is shown: the outer size asked for before
// then is applied again once the frame is known.
void frmPlayer::ApplyPendingOuterSize() {
    if (!pendingOuter_.isValid() || !isVisible()) return;
    const QSize frame = frameGeometry().size() - geometry().size();
    // A frame of zero size means the window manager has not framed the window yet; the size keeps
    // waiting for a later event.
    if (frame == QSize(0, 0)) return;
    const QSize outer = pendingOuter_;
    // Cleared before the resize, because resize can lead back here through resizeEvent and would
    // apply the size a second time.
    pendingOuter_ = QSize();
    // With an outer size of 400 x 300 and a frame adding 8 x 30, the inner size becomes 392 x 270.
    // The lower limit of 1 keeps a frame larger than the request from giving a negative size.
    resize(std::max(outer.width() - frame.width(), 1), std::max(outer.height() - frame.height(), 1));
}

void frmPlayer::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (shown_ && event->type() == QEvent::WindowStateChange) player_->layout.Form_Resize();
    // An activation change arrives for gaining and for losing activation; only the loss is passed
    // on.
    if (loaded_ && event->type() == QEvent::ActivationChange && !isActiveWindow())
        player_->keys.Form_LostFocus();
    if (event->type() == QEvent::PaletteChange)
        player_->remoteControl.MsgWindowProc(WindowMessage::SysColorChange, 0, 0);
}

void frmPlayer::closeEvent(QCloseEvent* event) {
    // The order matters: exit.Close is asked only in a loaded player that is not ending already,
    // so an end under way is not started twice. When it returns false, the window stays open.
    if (!loaded_ || player_->switches.AppEnding || player_->exit.Close(UnloadMode::UserClose))
        event->accept();
    else
        event->ignore();
}

// --- PlayerView: screen and window ------------------------------------------------------------------------

QSize frmPlayer::ScreenPixels() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().size() : QSize(1024, 768);
}

double frmPlayer::TwipsPerPixelX() const {
    // A twip is 1/1440 inch: at 96 dots per inch a pixel is 15 twips, at 144 it is 10.
    return 1440.0 / logicalDpiX();
}

double frmPlayer::TwipsPerPixelY() const {
    return 1440.0 / logicalDpiY();
}

WindowShow frmPlayer::MainWindowShow() const {
    // A minimized window still counts as visible to Qt and can carry the maximized state as well,
    // so hidden is tested first and minimized before maximized.
    if (!isVisible()) return WindowShow::Hidden;
    if (isMinimized()) return WindowShow::Minimized;
    if (isMaximized()) return WindowShow::Maximized;
    return WindowShow::Normal;
}

void frmPlayer::ShowMainWindow(WindowShow how) {
    shown_ = true; // from the first showing on, every resize runs the layout rule
    // Read by the queued call below. If another way of showing is asked for before that call runs,
    // this is false again and the window is not hidden.
    hiddenAsked_ = how == WindowShow::Hidden;
    switch (how) {
    case WindowShow::Hidden:
        hide();
        // A window hidden while it is being minimized can be mapped again by the minimizing that
        // is still on its way: once that is through, it is hidden again if it should be.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (hiddenAsked_) hide();
            },
            Qt::QueuedConnection);
        break;
    case WindowShow::Normal:
        showNormal();
        break;
    case WindowShow::Maximized:
        showMaximized();
        break;
    case WindowShow::Minimized:
        showMinimized();
        break;
    }
}

QSize frmPlayer::DesignedOuterPixels() const {
    // The thickness of the frame on each side, from the distance between outer and inner
    // rectangle. While the window is not on screen the frame is unknown and counts as 0.
    const QMargins frame =
        frameGeometry().isValid() && isVisible()
            ? QMargins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                       frameGeometry().right() - geometry().right(),
                       frameGeometry().bottom() - geometry().bottom())
            : QMargins();
    // Wider where the strip or the menu bar needs more room, taller by what the font adds to the panel.
    const int width = std::max(MainLayout::ClientWidth, MinimumClientWidth());
    // Only the growth of the panel is added: if PanelPixels gives 130 where PanelHeight is 120,
    // the window becomes 10 pixels taller.
    const int height = MainLayout::ClientHeight + player_->layout.PanelPixels() - player_->window.PanelHeight;
    return QSize(width + frame.left() + frame.right(),
                 height + menuBar()->sizeHint().height() + frame.top() + frame.bottom());
}

int frmPlayer::MinimumClientWidth() const {
    return std::max(player_->window.MinimumClientWidth, menuBar()->sizeHint().width());
}

QRect frmPlayer::OuterRectPixels() const {
    // While the frame is unknown the window stands for the outer size it was given.
    if (pendingOuter_.isValid()) return QRect(frameGeometry().topLeft(), pendingOuter_);
    return frameGeometry();
}

QSize frmPlayer::ClientPixels() const {
    return client_->size();
}

void frmPlayer::MoveMainWindow(int leftPixels, int topPixels) {
    move(leftPixels, topPixels);
}

void frmPlayer::ResizeMainWindow(int widthPixels, int heightPixels) {
    const QSize frame = frameGeometry().size() - geometry().size();
    // Kept so that resizeEvent can tell this resize from one made by the user or the window
    // manager: an equal size leaves pendingOuter_ waiting, a different one drops it. Both fields
    // must be set before the resize, which can raise the event at once.
    pendingInner_ =
        QSize(std::max(widthPixels - frame.width(), 1), std::max(heightPixels - frame.height(), 1));
    // No frame yet (not shown, or not yet framed): the size is applied as the inner one for now.
    pendingOuter_ = frame == QSize(0, 0) ? QSize(widthPixels, heightPixels) : QSize();
    resize(pendingInner_);
}

QSize frmPlayer::LabelSize(const QString& text) const {
    // The label PreviousLabel serves as the sample for font and frame, so it must have been
    // created. With a frame of 1, a text 40 pixels wide needs 40 + 2 + 4 = 46.
    const auto* label = static_cast<const QLabel*>(Widget(Control::eLabel, PreviousLabel));
    const QFontMetrics metrics(label->font());
    const int frame = label->frameWidth();
    // Two pixels of air on each side of the text inside the sunken frame.
    return QSize(metrics.horizontalAdvance(text) + 2 * frame + 4, metrics.height() + 2 * frame);
}

// Without a tray on the desktop (GNOME without an extension, a bare X server) no icon could bring a
// hidden window back: minimizing then only minimizes.
bool frmPlayer::TrayAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void frmPlayer::MirrorMiniDisplay() {
    const MiniDisplay& mini = player_->miniDisplay;
    if (!mini.Visible) {
        // The display window exists only while it is wanted. Topmost is handed over at creation,
        // so a change of it takes effect when the display is next hidden and shown again.
        spDisplay_.reset();
        return;
    }
    if (!spDisplay_) spDisplay_ = std::make_unique<frmSPDisplay>(mini.Topmost);
    spDisplay_->SetText(mini.Text);
    spDisplay_->show();
}

void frmPlayer::UnloadMainWindow() {
    hide();
    // The logic that asks for this belongs to this window; deleting at once would destroy it while
    // its own call is still running, so the deletion waits for the event loop.
    deleteLater();
}

// --- PlayerView: splash and other windows
// --------------------------------------------------------------------

void frmPlayer::ShowSplash(bool topmost) {
    // SetTopmost also shows the splash, with either value.
    splash_.SetTopmost(topmost);
}

void frmPlayer::SetSplashStatus(const QString& text) {
    splash_.SetStatus(text);
}

void frmPlayer::ShowSplashFailure(const QString& caption, const QString& status) {
    splash_.ShowFailure(caption, status);
}

void frmPlayer::CloseSplash() {
    splash_.CloseSplash();
}

void frmPlayer::OpenInfoWindow(bool promo, QChar place) {
    // The about window is the splash window in another state, so opening it ends a failure state
    // and its buttons.
    splash_.ShowAbout(promo, place);
}

void frmPlayer::OpenSetup(int page, bool markSoundChoices) {
    // An open setup window is reused and only brought to the front, so choices made in it are not
    // lost.
    if (!setup_) {
        setup_ = new frmSetup(
            *player_, ShellIntegration(ShellIntegration::FromEnvironment(), player_->switches.ExecutablePath),
            this);
        // Opened while a crossfade runs, it starts disabled as an open one would be.
        setup_->SetDialogEnabled(!player_->guards.Crossfading);
        // Like the other dialogs it opens in the middle of the screen, not over the main window.
        CentreOnScreen(setup_, this);
    }
    // A page of 0 or less leaves the window on the page it shows.
    if (page > 0) setup_->kwMenuA1->SetCurrentItem(page);
    if (markSoundChoices) setup_->MarkSoundChoices();
    setup_->show();
    setup_->raise();
    setup_->activateWindow();
}

frmSetup* frmPlayer::SetupWindow() const {
    return setup_;
}

bool frmPlayer::SetupOpen() const {
    // A dialog that closed is gone for the exit, even before it is deleted.
    return setup_ && !setup_->isHidden();
}

void frmPlayer::EnableSetupWindows(bool enabled) {
    if (setup_) setup_->SetDialogEnabled(enabled);
    // The two windows are enabled and disabled together, and one that is not open is passed over.
    if (autoRefreshWindow_) autoRefreshWindow_->setEnabled(enabled);
}

void frmPlayer::ShowSettingsInSetup() {
    if (setup_) setup_->ShowSettings();
}

void frmPlayer::OpenAutoRefreshSetup() {
    if (!autoRefreshWindow_) {
        autoRefreshWindow_ = new frmAutoRefresh(*player_, this);
        // Centred only when created; a window already open stays where the user has put it.
        CentreOnScreen(autoRefreshWindow_, this);
    }
    autoRefreshWindow_->show();
    autoRefreshWindow_->raise();
    autoRefreshWindow_->activateWindow();
}
void frmPlayer::ApplyFlatStyle(int style) {
    // The splash's buttons turn flat whatever the style; style 2 adds the two buttons of the main
    // window.
    splash_.MakeButtonsFlat();
    if (style == 2)
        for (int i = 0; i < 2; ++i)
            MakeFlat(qobject_cast<QAbstractButton*>(controls_.at({Control::eButton, i})));
}

void frmPlayer::OpenHelp() {
    // A second call while the help is open does nothing and does not raise it.
    if (help_) return;
    const Switches& s = player_->switches;
    // Unlike the setup window, the help gets no parent, so it is not kept above the main window.
    // It deletes itself on closing.
    help_ = new frmHelp(ReadmePath(s.BasePath, s.AppFolder, executableName_), s.Locked, s.FlatStyle);
    help_->show();
}

// --- PlayerView: dialogs
// ------------------------------------------------------------------------------------

QStringList frmPlayer::OpenFilesDialog(const QString& title, const std::vector<FileFilter>& filters,
                                       const QString& initialDir, bool multiple) {
    const QString filter = DialogFilter(filters);
    // Hides the patterns in the filter list, where the user would otherwise read "*.[mM][pP]3".
    const auto options = QFileDialog::HideNameFilterDetails;
    if (multiple)
        return QFileDialog::getOpenFileNames(DialogOwner(), title, initialDir, filter, nullptr, options);
    const QString file =
        QFileDialog::getOpenFileName(DialogOwner(), title, initialDir, filter, nullptr, options);
    // Cancelling gives an empty name. It becomes an empty list, as in the multiple case, and not a
    // list holding one empty name.
    return file.isEmpty() ? QStringList() : QStringList{file};
}

QString frmPlayer::SaveFileDialog(const QString& title, const std::vector<FileFilter>& filters,
                                  const QString& initialDir) {
    return QFileDialog::getSaveFileName(DialogOwner(), title, initialDir, DialogFilter(filters), nullptr,
                                        QFileDialog::HideNameFilterDetails);
}

QString frmPlayer::BrowseFolder(const QString& title) {
    return QFileDialog::getExistingDirectory(DialogOwner(), title, QString(), QFileDialog::ShowDirsOnly);
}

QString frmPlayer::InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(DialogOwner(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    // Cancelling gives a null string and OK on an empty field an empty one, so a caller that tests
    // isEmpty treats both alike.
    return ok ? answer : QString();
}

bool frmPlayer::Confirm(const QString& title, const QString& question) {
    // No is the default button, so pressing Enter without reading does not confirm.
    return QMessageBox::question(DialogOwner(), title, question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void frmPlayer::ShowMessage(const QString& title, const QString& text) {
    QMessageBox::warning(DialogOwner(), title, text);
}

// Gives the dialogs the window the user is working in, for example the setup window, so that they
// open above it. The main window steps in when no window of the player is active.
QWidget* frmPlayer::DialogOwner() {
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : this;
}

// --- PlayerView: desktop and menus
// ----------------------------------------------------------------------------

void frmPlayer::SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void frmPlayer::ShowInFileManager(const QString& path) {
    platform::ShowInFileManager(path);
}

void frmPlayer::PopupMenu(const QString& menu, int defaultItem) {
    menus_->Popup(menu, defaultItem);
}

void frmPlayer::FocusControl(Control control, int index) {
    if (QWidget* widget = Widget(control, index)) widget->setFocus();
}
