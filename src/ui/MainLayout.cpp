/*
 * Computes where the main window's controls go and writes the result to the window state.
 * SetDesignPlaces sets the starting rectangles and captions, FitToFont enlarges the rows for the
 * font in use, and PlaceControls stretches the result to the client area, as Form_Resize asks.
 * They need that order, because the later steps read back rectangles the earlier ones stored. The
 * growth that FitToFont measures is kept in three members, from which PanelPixels and
 * RowBelowPosition derive heights later.
 */
#include "ui/MainLayout.h"

#include "base/TextTable.h"
#include "core/Player.h"

#include <cmath>

void MainLayout::SetDesignPlaces() {
    WindowState& w = p_.window;
    w.SetPlace(Control::eLabel, DirectoryLabel, {8, 8, 345, 17});
    w.SetPlace(Control::eButton, DirectoriesButton, {352, 8, 17, 17});
    w.SetPlace(Control::lPlayList, PlayListView, {8, 32, 361, 268});
    w.SetPlace(Control::eDropDown, DirectoriesList, {8, 24, 361, 123});
    w.SetPlace(Control::eDropDown, HistoryList, {8, 176, 361, 123});
    w.SetPlace(Control::ePicX, StatePicture, {312, 40, 35, 33});
    // The panel sits at the bottom edge. Places after this one count from the panel's corner, not
    // the window's.
    w.SetPlace(Control::ePic, PanelPic, {0, ClientHeight - 91, ClientWidth, 91});
    // Inside the panel ePic(0):
    w.SetPlace(Control::eImage, FormatImage, {8, 0, 16, 16});
    w.SetPlace(Control::eLabel, TitleLabel, {24, 0, 329, 18});
    w.SetPlace(Control::eButton, HistoryButton, {352, 0, 17, 17});
    w.SetPlace(Control::ePic, PositionBar, {8, 16, 361, 10});
    // Six labels 24 pixels apart and 20 wide: they start at 8, 32, 56, 80, 104 and 128, leaving
    // gaps of 4.
    for (int i = 0; i <= 5; ++i)
        w.SetPlace(Control::eLabel, i, {8 + 24 * i, 32, 20, 17});
    w.SetPlace(Control::eLabel, VolumeLabel, {160, 32, 20, 17});
    // Overlaps the analyzer's upper left corner, and starts hidden.
    w.SetPlace(Control::ePic, VolumeBar, {112, 24, 127, 9});
    w.SetPlace(Control::eLabel, RepeatModeLabel, {184, 32, 20, 17});
    w.SetPlace(Control::eImage, TimerImage, {210, 33, 16, 16});
    w.SetPlace(Control::ePic, AnalyzerPic, {232, 28, 132, 24});
    w.SetPlace(Control::eText, InfoText, {8, 56, 361, 33});
    w.SetVisible(Control::eDropDown, DirectoriesList, false);
    w.SetVisible(Control::eDropDown, HistoryList, false);
    w.SetVisible(Control::ePicX, StatePicture, false);
    w.SetVisible(Control::ePic, VolumeBar, false);

    // Captions, tool tips and pictures as designed.
    static const char* strip[] = {"<<", ">", "|", "[]", ">>", "|->"};
    // A table rather than a running number, since 384 is not among the tips.
    static const int stripTips[] = {380, 381, 382, 383, 385, 386};
    for (int i = 0; i <= 5; ++i) {
        w.SetCaption(Control::eLabel, i, QLatin1String(strip[i]));
        w.SetToolTip(Control::eLabel, i, Text(stripTips[i]));
    }
    w.SetCaption(Control::eLabel, VolumeLabel, Text(370));
    w.SetToolTip(Control::eLabel, DirectoryLabel, Text(371));
    w.SetToolTip(Control::eLabel, TitleLabel, Text(375));
    w.SetCaption(Control::eButton, DirectoriesButton, QStringLiteral("..."));
    w.SetToolTip(Control::eButton, DirectoriesButton, Text(372));
    w.SetCaption(Control::eButton, HistoryButton, QStringLiteral("..."));
    w.SetToolTip(Control::eButton, HistoryButton, Text(374));
    w.SetToolTip(Control::ePic, PositionBar, Text(376));
    w.SetToolTip(Control::ePic, AnalyzerPic, Text(377));
    w.SetToolTip(Control::eText, InfoText, Text(378));
    w.SetPicture(Control::eImage, FormatImage, 220);
    w.SetToolTip(Control::eImage, FormatImage, Text(92));
    w.SetPicture(Control::eImage, TimerImage, 230);
    w.SetToolTip(Control::eImage, TimerImage, Text(400));
}

void MainLayout::Form_Resize() {
    Settings& st = p_.settings;
    // Comes before the window state is read, so the state reflects whatever events this handles.
    p_.clock.DoEvents();
    const WindowShow shown = p_.view.MainWindowShow();
    // A minimized window has no useful client area, so neither its rectangle is stored nor its
    // controls placed.
    if (shown == WindowShow::Minimized) {
        p_.spectrum.FollowWindow();
        if (p_.tray.HidesWindow()) {
            p_.view.ShowMainWindow(WindowShow::Hidden);
            p_.startup.InTray = true;
            p_.tray.ShowTray();
        }
        return;
    }
    // Storing is limited to the normal state, so a maximized size doesn't replace the one to
    // restore. A height of 0 or less in the settings also prevents it.
    if (shown == WindowShow::Normal && st.WindowHeight > 0) StoreWindowRectangle();
    p_.spectrum.FollowWindow();
    PlaceControls();
}

// Reads each rectangle, changes the sides that depend on the client size and writes it back; the
// other sides keep what SetDesignPlaces or FitToFont gave them.
void MainLayout::PlaceControls() {
    WindowState& w = p_.window;
    const Settings& st = p_.settings;
    const QSize client = p_.view.ClientPixels();
    const int W = client.width(), H = client.height(), m = Margin;
    auto place = [&](Control c, int i) { return w.Get(c, i).Place; };
    auto setLeft = [&](Control c, int i, int left) {
        QRect r = place(c, i);
        // `moveLeft` keeps the width, whereas `setLeft` would move one edge and resize the
        // control.
        r.moveLeft(left);
        w.SetPlace(c, i, r);
    };
    auto setWidth = [&](Control c, int i, int width) {
        QRect r = place(c, i);
        r.setWidth(width);
        w.SetPlace(c, i, r);
    };

    // Leaves the picture's own width plus the margin free on its right.
    setLeft(Control::ePicX, StatePicture, W - 2 * place(Control::ePicX, StatePicture).width() - m);
    setLeft(Control::ePic, AnalyzerPic, SpectrumLeft(W));

    // The full width between the margins, held at 0 so a very narrow window gives no negative
    // widths.
    const int F = std::max(W - 2 * m, 0);
    for (auto [c, i] : {std::pair<Control, int>{Control::eDropDown, DirectoriesList},
                        {Control::eDropDown, HistoryList},
                        {Control::lPlayList, PlayListView},
                        {Control::ePic, PositionBar},
                        {Control::eText, InfoText}})
        setWidth(c, i, F);

    // The width left of the "..." button: 361 less 17 gives 344, and the button then ends level
    // with the full-width controls.
    const int R = std::max(F - place(Control::eButton, DirectoriesButton).width(), 0);
    setWidth(Control::eLabel, DirectoryLabel, R);
    setLeft(Control::eButton, DirectoriesButton, m + R);
    setLeft(Control::eButton, HistoryButton, m + R);
    const int imageWidth = place(Control::eImage, FormatImage).width();
    QRect title = place(Control::eLabel, TitleLabel);
    // The format picture takes its width from the title's left side, so the title ends at the same
    // place either way: 344 becomes 328 beside a 16 pixel picture.
    if (st.GetMP3Format) {
        title.moveLeft(m + imageWidth);
        title.setWidth(std::max(R - imageWidth, 0));
    } else {
        title.moveLeft(m);
        title.setWidth(R);
    }
    w.SetPlace(Control::eLabel, TitleLabel, title);

    const int panel = PanelPixels();
    w.SetPlace(Control::ePic, PanelPic, {0, std::max(H - panel, 0), W, panel});
    // May be negative when the window is lower than the panel; the heights and tops derived from
    // it are held at 0.
    const int P = H - panel;
    QRect list = place(Control::lPlayList, PlayListView);
    // The gap below the list equals the one above the directory line. With the panel at 308, the
    // list gets 308 - 32 - 8 = 268.
    const int listHeight = std::max(P - list.top() - place(Control::eLabel, DirectoryLabel).top(), 0);
    list.setHeight(listHeight);
    w.SetPlace(Control::lPlayList, PlayListView, list);

    // Both drop-down lists take two thirds of the playlist's height, 178 of 268. The first keeps
    // its top, while the history list is moved so that it ends where the panel begins.
    const int dropHeight = 2 * listHeight / 3;
    QRect drop0 = place(Control::eDropDown, DirectoriesList);
    drop0.setHeight(dropHeight);
    w.SetPlace(Control::eDropDown, DirectoriesList, drop0);
    QRect drop1 = place(Control::eDropDown, HistoryList);
    drop1.setHeight(dropHeight);
    drop1.moveTop(std::max(P - dropHeight, 0));
    w.SetPlace(Control::eDropDown, HistoryList, drop1);
}

int MainLayout::SpectrumLeft(int clientWidth) const {
    const WindowState& w = p_.window;
    const QRect timerImage = w.Get(Control::eImage, TimerImage).Place;
    const int timerRight = timerImage.left() + timerImage.width();
    // The middle between the leftmost and rightmost places the analyzer could take; the two
    // margins cancel out. With the timer image ending at 226, a client width of 400 and an
    // analyzer 132 wide, this is (226 + 400 - 132) / 2 = 247.
    const double mid =
        ((Margin + timerRight) + (clientWidth - Margin - w.Get(Control::ePic, AnalyzerPic).Place.width())) /
        2.0;
    // Never left of the gap after the timer image (232 pixels at the designed strip).
    return std::max(static_cast<int>(std::nearbyint(mid)), timerRight + StripGap);
}

void MainLayout::StoreWindowRectangle() {
    Settings& st = p_.settings;
    const QRect outer = p_.view.OuterRectPixels();
    // The settings hold twips, and the factor is asked for separately across and down. At 15 twips
    // per pixel, 400 pixels are stored as 6000.
    const double tx = p_.view.TwipsPerPixelX(), ty = p_.view.TwipsPerPixelY();
    st.WindowLeft = qRound(outer.left() * tx);
    st.WindowTop = qRound(outer.top() * ty);
    st.WindowWidth = qRound(outer.width() * tx);
    st.WindowHeight = qRound(outer.height() * ty);
}

// Works out the rows afresh from the design constants instead of adding to the last result, so a
// second call with the same font changes nothing. Captions have to be set first, as they are what
// gets measured.
void MainLayout::FitToFont() {
    WindowState& w = p_.window;
    // The widest text each box shows: its caption, and for the repeat label every mode's.
    auto needed = [&](int index) {
        QStringList texts{w.Get(Control::eLabel, index).Caption};
        for (int mode = 0; index == 7 && mode <= 2; ++mode)
            texts << SongControl::RepeatLabel(mode);
        // A default QSize is -1 by -1, so the first measured text replaces it.
        QSize size;
        for (const QString& text : texts)
            size = size.expandedTo(p_.view.LabelSize(text));
        return size;
    };
    // A capital and a letter with a descender give the full height of a line.
    const int textHeight = p_.view.LabelSize(QStringLiteral("Xg")).height();
    // Held at 0: a small font leaves the design height, it doesn't shrink the row.
    titleGrowth_ = std::max(0, textHeight - TitleHeight);
    int height = std::max(StripLabelHeight, textHeight);
    // The tallest label sets the height for all eight, which keeps the row even.
    for (int i = 0; i <= 7; ++i)
        height = std::max(height, needed(i).height());
    stripGrowth_ = height - StripLabelHeight;
    infoGrowth_ = 2 * stripGrowth_;

    // The title row and the position bar below it.
    auto setTopAndHeight = [&](Control c, int i, int top, int rowHeight) {
        QRect r = w.Get(c, i).Place;
        r.moveTop(top);
        r.setHeight(rowHeight);
        w.SetPlace(c, i, r);
    };
    // The rows move down by the title's growth: with 4 extra pixels the position bar goes from 16
    // to 20 and the volume bar from 24 to 28.
    setTopAndHeight(Control::eLabel, TitleLabel, 0, TitleHeight + titleGrowth_);
    setTopAndHeight(Control::eButton, HistoryButton, 0, 17 + titleGrowth_);
    setTopAndHeight(Control::ePic, PositionBar, 16 + titleGrowth_, 10);
    setTopAndHeight(Control::ePic, VolumeBar, 24 + titleGrowth_, 9);

    // From the left: the six buttons 4 pixels apart, 12 pixels to the volume label, then the repeat
    // label and the timer image as designed; the timer image and the analyzer stay centred on the row.
    const int stripTop = StripTop + titleGrowth_;
    int left = Margin;
    for (int i = 0; i <= 7; ++i) {
        const int width = std::max(StripLabelWidth, needed(i).width());
        w.SetPlace(Control::eLabel, i, {left, stripTop, width, height});
        left += width + (i == 5 ? 12 : 4);
    }
    QRect timer = w.Get(Control::eImage, TimerImage).Place;
    // `left` is already 4 pixels past the repeat label, so the image stands 6 from it: a label
    // ending at 204 puts it at 210. Half the strip's growth keeps it centred on the taller row.
    timer.moveTo(left + 2, 33 + titleGrowth_ + stripGrowth_ / 2);
    w.SetPlace(Control::eImage, TimerImage, timer);
    QRect spectrum = w.Get(Control::ePic, AnalyzerPic).Place;
    spectrum.moveTop(28 + titleGrowth_ + stripGrowth_ / 2);
    w.SetPlace(Control::ePic, AnalyzerPic, spectrum);
    setTopAndHeight(Control::eText, InfoText, 56 + titleGrowth_ + stripGrowth_, 33 + infoGrowth_);

    // The least width at which the analyzer, placed by the rule, keeps a margin to the right edge.
    int least = timer.left() + timer.width() + StripGap + spectrum.width() + Margin;
    // One more pixel of width moves the centred analyzer by about half a pixel, so the width
    // catches up and the loop ends.
    while (SpectrumLeft(least) + spectrum.width() + Margin > least)
        ++least;
    w.SetMinimumClientWidth(least);
}

// The growth is added for the parts on view. With a PanelHeight of 91 and growths of 2, 3 and 6
// the panel is 102 pixels high, or 99 with the strip hidden.
int MainLayout::PanelPixels() const {
    const WindowState& w = p_.window;
    // The first label stands for the whole strip here, so the strip's labels have to be shown and
    // hidden together.
    const bool stripShown = w.Get(Control::eLabel, PreviousLabel).Visible;
    const bool infoShown = w.PanelHeight >= 68; // 68 (kiosk), 91 and 92 hold the information box
    return w.PanelHeight + titleGrowth_ + (stripShown ? stripGrowth_ : 0) + (infoShown ? infoGrowth_ : 0);
}

int MainLayout::RowBelowPosition() const {
    // The same sum as FitToFont's `stripTop`, counted from the panel's top; the two have to stay
    // equal.
    return StripTop + titleGrowth_;
}
