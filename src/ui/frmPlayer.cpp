/*
 * Builds the main window's widgets and shows in them the state that the player logic keeps. Calls
 * run both ways: Player gets this window as its view and shows, moves or resizes it through the
 * view methods, while resize, state and close events are forwarded to the logic. Control changes
 * arrive as WindowState signals, and MirrorControl finds the widget for them in controls_ by
 * control and index. Load stores its result in loaded_, which decides whether resize, activation
 * and close events reach the logic.
 */
#include "ui/frmPlayer.h"

#include "core/TextTable.h"
#include "core/WindowMessages.h"
#include "ui/frmInfo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

namespace {

// Same font as FixedPitchFont in ui/widgets/Fonts.cpp; change both together to keep the lists
// alike.
QFont ListFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(8.25);
    return font;
}

QLabel* SunkenLabel(QWidget* parent, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(alignment);
    return label;
}

} // namespace

// Player receives *this before any widget exists, so view methods that need client_ work only once
// CreateControls has run. CreateControls in turn needs player_, whose playlist supplies the
// models.
frmPlayer::frmPlayer(Clock& clock, frmInfo& splash)
    : splash_(splash), player_(std::make_unique<Player>(clock, *this)) {
    setObjectName(QStringLiteral("frmPlayer"));
    setAcceptDrops(true);
    CreateControls();
    ConnectInput();
    connect(&player_->window, &WindowState::controlChanged, this, &frmPlayer::MirrorControl);
    connect(&player_->window, &WindowState::windowChanged, this, &frmPlayer::MirrorWindow);
    connect(&player_->playlist, &Playlist::ensureVisible, this,
            [this](int row) { lPlayList->scrollTo(player_->playlist.index(row)); });
    // The signals report later changes only, so the state already in WindowState is copied once
    // here.
    for (const auto& [key, widget] : controls_)
        MirrorControl(key.control, key.index);
    MirrorWindow();
}

frmPlayer::~frmPlayer() = default;

// client_ has no layout manager: its children get their geometry from ControlState through
// MirrorControl.
void frmPlayer::CreateControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    client_->setMinimumSize(0, 0);
    // The window's own area includes the menu bar, so its height is added to leave ClientHeight
    // for client_.
    resize(MainLayout::ClientWidth, MainLayout::ClientHeight + menuBar()->sizeHint().height());

    const QFont listFont = ListFont();
    lPlayList = new QListView(client_);
    lPlayList->setObjectName(QStringLiteral("lPlayList"));
    lPlayList->setFont(listFont);
    lPlayList->setUniformItemSizes(true); // rows of one height: 32768 rows lay out at once
    lPlayList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lPlayList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lPlayList->setModel(&player_->playlist);
    // setModel gave the view a selection model of its own. The view does not delete it when the
    // playlist's shared one takes over, so it is deleted here. setModel must come first, because a
    // selection model has to belong to the view's current model.
    QItemSelectionModel* old = lPlayList->selectionModel();
    lPlayList->setSelectionModel(&player_->playlist.Selection());
    delete old;
    controls_[{Control::lPlayList, 0}] = lPlayList;

    auto* dirLabel = SunkenLabel(client_, Qt::AlignLeft | Qt::AlignVCenter);
    dirLabel->setFont(listFont);
    controls_[{Control::eLabel, 8}] = dirLabel;
    for (int i = 0; i < 2; ++i) {
        // Button 1 belongs on panel_, which does not exist yet, so it starts without a parent and
        // is adopted below.
        auto* dots = new QToolButton(i == 0 ? client_ : nullptr);
        dots->setText(QStringLiteral("..."));
        controls_[{Control::eButton, i}] = dots;
    }
    auto* dirList = new QListView(client_);
    dirList->setFont(listFont);
    dirList->setModel(&player_->playlist.DirList());
    dirList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    controls_[{Control::eDropDown, 0}] = dirList;
    auto* history = new QListView(client_);
    history->setFont(listFont);
    history->setEditTriggers(QAbstractItemView::NoEditTriggers);
    controls_[{Control::eDropDown, 1}] = history;
    controls_[{Control::ePicX, 0}] = new QLabel(client_);

    panel_ = new QWidget(client_);
    panel_->setObjectName(QStringLiteral("ePic0"));
    controls_[{Control::ePic, 0}] = panel_;
    controls_[{Control::eButton, 1}]->setParent(panel_);
    controls_[{Control::eImage, 0}] = new QLabel(panel_);
    controls_[{Control::eLabel, 9}] = SunkenLabel(panel_, Qt::AlignLeft | Qt::AlignVCenter);
    static const char* strip[] = {"<<", ">", "|", "[]", ">>", "|->"};
    // Labels 0 to 5 get a fixed text, for example ">" for label 1. The test also keeps 6 and 7
    // from reading past the six entries of strip; those two take their text from Caption.
    for (int i = 0; i <= 7; ++i) {
        auto* label = SunkenLabel(panel_, Qt::AlignCenter);
        if (i <= 5) label->setText(QLatin1String(strip[i]));
        controls_[{Control::eLabel, i}] = label;
    }
    for (int i = 1; i <= 3; ++i)
        controls_[{Control::ePic, i}] = new QWidget(panel_);
    controls_[{Control::eImage, 1}] = new QLabel(panel_);
    auto* info = new QPlainTextEdit(panel_);
    info->setReadOnly(true);
    info->setFrameStyle(QFrame::NoFrame);
    controls_[{Control::eText, 0}] = info;
    // Widgets named above keep their names; the rest get the enum's number followed by the index.
    for (auto& [key, widget] : controls_)
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("%1%2").arg(static_cast<int>(key.control)).arg(key.index));
}

// Returns null for a pair that was not created. find is used because operator[] would add an empty
// entry to the map.
QWidget* frmPlayer::Widget(Control control, int index) const {
    auto it = controls_.find({control, index});
    return it == controls_.end() ? nullptr : it->second;
}

// Copies one control's state to its widget; pairs without a widget are ignored, and a null Place
// leaves the geometry as it is.
void frmPlayer::MirrorControl(Control control, int index) {
    QWidget* widget = Widget(control, index);
    if (!widget) return;
    const ControlState& s = player_->window.Get(control, index);
    if (!s.Place.isNull()) widget->setGeometry(s.Place);
    widget->setVisible(s.Visible);
    widget->setEnabled(s.Enabled);
    widget->setToolTip(s.ToolTip);
    // Labels 0 to 5 keep the fixed texts from CreateControls; a Caption would overwrite them.
    if (auto* label = qobject_cast<QLabel*>(widget); label && !(control == Control::eLabel && index <= 5))
        label->setText(s.Caption);
    // setPlainText resets the cursor and scroll position, so it runs only when the text differs.
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget); text && text->toPlainText() != s.Caption)
        text->setPlainText(s.Caption);
    // The background is filled only while highlighted; otherwise the parent shows through.
    if (control == Control::eLabel) {
        widget->setBackgroundRole(s.Highlighted ? QPalette::Highlight : QPalette::Window);
        widget->setForegroundRole(s.Highlighted ? QPalette::HighlightedText : QPalette::WindowText);
        widget->setAutoFillBackground(s.Highlighted);
    }
}

void frmPlayer::MirrorWindow() {
    const WindowState& w = player_->window;
    setWindowTitle(w.Caption);
    menuBar()->setEnabled(w.MenuBarEnabled);
    setAcceptDrops(w.DropsAllowed);
}

// loaded_ is assigned only after the startup sequence returns, so events that arrive while it runs
// are still judged by the earlier value.
bool frmPlayer::Load(const Startup::Process& process) {
    player_->sound.LibraryFolder = QFileInfo(process.executablePath).absolutePath();
    loaded_ = player_->startupSequence.Load(process);
    return loaded_;
}

// --- PlayerView ----------------------------------------------------------------------------------------

QSize frmPlayer::ScreenPixels() const {
    // Falls back from the window's screen to the primary one, then to a fixed size when there is
    // no screen at all.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().size() : QSize(1024, 768);
}

// A twip is 1/1440 inch: 96 dpi gives 15 twips per pixel, 144 dpi gives 10.
double frmPlayer::TwipsPerPixelX() const {
    return 1440.0 / logicalDpiX();
}

double frmPlayer::TwipsPerPixelY() const {
    return 1440.0 / logicalDpiY();
}

// The order matters: a hidden window keeps its state flags, and one minimized from maximized can
// carry both, which counts as Minimized here.
WindowShow frmPlayer::MainWindowShow() const {
    if (!isVisible()) return WindowShow::Hidden;
    if (isMinimized()) return WindowShow::Minimized;
    if (isMaximized()) return WindowShow::Maximized;
    return WindowShow::Normal;
}

void frmPlayer::ShowMainWindow(WindowShow how) {
    switch (how) {
    case WindowShow::Hidden:
        hide();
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

// Outer size that gives the client area its designed size. The frame is measured only while the
// window is visible and counts as zero otherwise. With side borders of 8 pixels each, the width is
// ClientWidth + 16.
QSize frmPlayer::DesignedOuterPixels() const {
    const QMargins frame =
        frameGeometry().isValid() && isVisible()
            ? QMargins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                       frameGeometry().right() - geometry().right(),
                       frameGeometry().bottom() - geometry().bottom())
            : QMargins();
    return QSize(MainLayout::ClientWidth + frame.left() + frame.right(),
                 MainLayout::ClientHeight + menuBar()->sizeHint().height() + frame.top() + frame.bottom());
}

QRect frmPlayer::OuterRectPixels() const {
    return frameGeometry();
}

QSize frmPlayer::ClientPixels() const {
    return client_->size();
}

// For a window, move places the corner of the frame, which matches the rectangle from
// OuterRectPixels.
void frmPlayer::MoveMainWindow(int leftPixels, int topPixels) {
    move(leftPixels, topPixels);
}

// Takes the outer size, whereas resize wants the size without the frame. With 16 pixels of side
// borders, 400 becomes 384; the result never drops below 1.
void frmPlayer::ResizeMainWindow(int widthPixels, int heightPixels) {
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(std::max(widthPixels - frame.width(), 1), std::max(heightPixels - frame.height(), 1));
}

// Deletion waits for the event loop, because the caller may be running inside player_, which this
// window owns. The window must therefore have been created with new.
void frmPlayer::UnloadMainWindow() {
    hide();
    deleteLater();
}

void frmPlayer::ShowSplash(bool topmost) {
    splash_.SetTopmost(topmost);
}

void frmPlayer::SetSplashStatus(const QString& text) {
    splash_.SetStatus(text);
}

void frmPlayer::SetSplashCaption(const QString& text) {
    splash_.setWindowTitle(text);
}

void frmPlayer::ShowSplashFailure(const QString& caption, const QString& status) {
    splash_.ShowFailure(caption, status);
}

// The splash is hidden, not destroyed, since OpenInfoWindow uses the same window again.
void frmPlayer::CloseSplash() {
    splash_.hide();
}

void frmPlayer::OpenInfoWindow(bool promo, QChar place) {
    splash_.ShowAbout(promo, place);
}

void frmPlayer::OpenSetup(int, bool) {}

// --- events ----------------------------------------------------------------------------------------------

void frmPlayer::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (loaded_) player_->layout.Form_Resize();
}

void frmPlayer::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Entering or leaving the maximized or minimized state runs the layout as well as a plain
    // resize does.
    if (loaded_ && event->type() == QEvent::WindowStateChange) player_->layout.Form_Resize();
    // ActivationChange comes for gaining and for losing activation; only the loss is passed on.
    if (loaded_ && event->type() == QEvent::ActivationChange && !isActiveWindow())
        player_->keys.Form_LostFocus();
    // A palette change is handed on as a system colour message, whether or not loading has
    // finished.
    if (event->type() == QEvent::PaletteChange)
        player_->remoteControl.MsgWindowProc(WindowMessage::SysColorChange, 0, 0);
}

// The close box runs the exit (or what "/NOQUIT", "/SHELL" or "/SHUTDOWN" make of it).
void frmPlayer::closeEvent(QCloseEvent* event) {
    // The tests short-circuit: exit.Close runs only when the player is loaded and not already
    // ending, so a close during the exit does not start it again.
    if (!loaded_ || player_->switches.AppEnding || player_->exit.Close(UnloadMode::UserClose))
        event->accept();
    else
        event->ignore();
}
