#include "ui/MainLayout.h"

#include "base/TextTable.h"
#include "core/Player.h"

#include <cmath>

void MainLayout::SetDesignPlaces() {
    WindowState& w = p_.window;
    w.SetPlace(Control::eLabel, 8, {8, 8, 345, 17});
    w.SetPlace(Control::eButton, 0, {352, 8, 17, 17});
    w.SetPlace(Control::lPlayList, 0, {8, 32, 361, 268});
    w.SetPlace(Control::eDropDown, 0, {8, 24, 361, 123});
    w.SetPlace(Control::eDropDown, 1, {8, 176, 361, 123});
    w.SetPlace(Control::ePicX, 0, {312, 40, 35, 33});
    w.SetPlace(Control::ePic, 0, {0, ClientHeight - 91, ClientWidth, 91});
    // Inside the panel ePic(0):
    w.SetPlace(Control::eImage, 0, {8, 0, 16, 16});
    w.SetPlace(Control::eLabel, 9, {24, 0, 329, 18});
    w.SetPlace(Control::eButton, 1, {352, 0, 17, 17});
    w.SetPlace(Control::ePic, 1, {8, 16, 361, 10});
    for (int i = 0; i <= 5; ++i)
        w.SetPlace(Control::eLabel, i, {8 + 24 * i, 32, 20, 17});
    w.SetPlace(Control::eLabel, 6, {160, 32, 20, 17});
    w.SetPlace(Control::ePic, 2, {112, 24, 127, 9});
    w.SetPlace(Control::eLabel, 7, {184, 32, 20, 17});
    w.SetPlace(Control::eImage, 1, {210, 33, 16, 16});
    w.SetPlace(Control::ePic, 3, {232, 28, 132, 24});
    w.SetPlace(Control::eText, 0, {8, 56, 361, 33});
    w.SetVisible(Control::eDropDown, 0, false);
    w.SetVisible(Control::eDropDown, 1, false);
    w.SetVisible(Control::ePicX, 0, false);
    w.SetVisible(Control::ePic, 2, false);

    // Captions, tool tips and pictures as designed.
    static const char* strip[] = {"<<", ">", "|", "[]", ">>", "|->"};
    static const int stripTips[] = {380, 381, 382, 383, 385, 386};
    for (int i = 0; i <= 5; ++i) {
        w.SetCaption(Control::eLabel, i, QLatin1String(strip[i]));
        w.SetToolTip(Control::eLabel, i, Text(stripTips[i]));
    }
    w.SetCaption(Control::eLabel, 6, Text(370));
    w.SetToolTip(Control::eLabel, 8, Text(371));
    w.SetToolTip(Control::eLabel, 9, Text(375));
    w.SetCaption(Control::eButton, 0, QStringLiteral("..."));
    w.SetToolTip(Control::eButton, 0, Text(372));
    w.SetCaption(Control::eButton, 1, QStringLiteral("..."));
    w.SetToolTip(Control::eButton, 1, Text(374));
    w.SetToolTip(Control::ePic, 1, Text(376));
    w.SetToolTip(Control::ePic, 3, Text(377));
    w.SetToolTip(Control::eText, 0, Text(378));
    w.SetPicture(Control::eImage, 0, 220);
    w.SetToolTip(Control::eImage, 0, Text(92));
    w.SetPicture(Control::eImage, 1, 230);
    w.SetToolTip(Control::eImage, 1, Text(400));
}

void MainLayout::Form_Resize() {
    Settings& st = p_.settings;
    p_.clock.DoEvents();
    const WindowShow shown = p_.view.MainWindowShow();
    if (shown == WindowShow::Minimized) {
        p_.spectrum.FollowWindow();
        if (p_.tray.HidesWindow()) {
            p_.view.ShowMainWindow(WindowShow::Hidden);
            p_.startup.InTray = true;
            p_.tray.ShowTray();
        }
        return;
    }
    if (shown == WindowShow::Normal && st.WindowHeight > 0) StoreWindowRectangle();
    p_.spectrum.FollowWindow();
    PlaceControls();
}

void MainLayout::PlaceControls() {
    WindowState& w = p_.window;
    const Settings& st = p_.settings;
    const QSize client = p_.view.ClientPixels();
    const int W = client.width(), H = client.height(), m = Margin;
    auto place = [&](Control c, int i) { return w.Get(c, i).Place; };
    auto setLeft = [&](Control c, int i, int left) {
        QRect r = place(c, i);
        r.moveLeft(left);
        w.SetPlace(c, i, r);
    };
    auto setWidth = [&](Control c, int i, int width) {
        QRect r = place(c, i);
        r.setWidth(width);
        w.SetPlace(c, i, r);
    };

    setLeft(Control::ePicX, 0, W - 2 * place(Control::ePicX, 0).width() - m);
    setLeft(Control::ePic, 3, SpectrumLeft(W));

    const int F = std::max(W - 2 * m, 0);
    for (auto [c, i] : {std::pair{Control::eDropDown, 0},
                        {Control::eDropDown, 1},
                        {Control::lPlayList, 0},
                        {Control::ePic, 1},
                        {Control::eText, 0}})
        setWidth(c, i, F);

    const int R = std::max(F - place(Control::eButton, 0).width(), 0);
    setWidth(Control::eLabel, 8, R);
    setLeft(Control::eButton, 0, m + R);
    setLeft(Control::eButton, 1, m + R);
    const int imageWidth = place(Control::eImage, 0).width();
    QRect title = place(Control::eLabel, 9);
    if (st.GetMP3Format) {
        title.moveLeft(m + imageWidth);
        title.setWidth(std::max(R - imageWidth, 0));
    } else {
        title.moveLeft(m);
        title.setWidth(R);
    }
    w.SetPlace(Control::eLabel, 9, title);

    const int panel = PanelPixels();
    w.SetPlace(Control::ePic, 0, {0, std::max(H - panel, 0), W, panel});
    const int P = H - panel;
    QRect list = place(Control::lPlayList, 0);
    const int listHeight = std::max(P - list.top() - place(Control::eLabel, 8).top(), 0);
    list.setHeight(listHeight);
    w.SetPlace(Control::lPlayList, 0, list);

    const int dropHeight = 2 * listHeight / 3;
    QRect drop0 = place(Control::eDropDown, 0);
    drop0.setHeight(dropHeight);
    w.SetPlace(Control::eDropDown, 0, drop0);
    QRect drop1 = place(Control::eDropDown, 1);
    drop1.setHeight(dropHeight);
    drop1.moveTop(std::max(P - dropHeight, 0));
    w.SetPlace(Control::eDropDown, 1, drop1);
}

int MainLayout::SpectrumLeft(int clientWidth) const {
    const WindowState& w = p_.window;
    const QRect timerImage = w.Get(Control::eImage, 1).Place;
    const int timerRight = timerImage.left() + timerImage.width();
    const double mid =
        ((Margin + timerRight) + (clientWidth - Margin - w.Get(Control::ePic, 3).Place.width())) / 2.0;
    // Never left of the gap after the timer image (232 pixels at the designed strip).
    return std::max(static_cast<int>(std::nearbyint(mid)), timerRight + StripGap);
}

void MainLayout::StoreWindowRectangle() {
    Settings& st = p_.settings;
    const QRect outer = p_.view.OuterRectPixels();
    const double tx = p_.view.TwipsPerPixelX(), ty = p_.view.TwipsPerPixelY();
    st.WindowLeft = qRound(outer.left() * tx);
    st.WindowTop = qRound(outer.top() * ty);
    st.WindowWidth = qRound(outer.width() * tx);
    st.WindowHeight = qRound(outer.height() * ty);
}

void MainLayout::FitToFont() {
    WindowState& w = p_.window;
    // The widest text each box shows: its caption, and for the repeat label every mode's.
    auto needed = [&](int index) {
        QStringList texts{w.Get(Control::eLabel, index).Caption};
        for (int mode = 0; index == 7 && mode <= 2; ++mode)
            texts << SongControl::RepeatLabel(mode);
        QSize size;
        for (const QString& text : texts)
            size = size.expandedTo(p_.view.LabelSize(text));
        return size;
    };
    const int textHeight = p_.view.LabelSize(QStringLiteral("Xg")).height();
    titleGrowth_ = std::max(0, textHeight - TitleHeight);
    int height = std::max(StripLabelHeight, textHeight);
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
    setTopAndHeight(Control::eLabel, 9, 0, TitleHeight + titleGrowth_);
    setTopAndHeight(Control::eButton, 1, 0, 17 + titleGrowth_);
    setTopAndHeight(Control::ePic, 1, 16 + titleGrowth_, 10);
    setTopAndHeight(Control::ePic, 2, 24 + titleGrowth_, 9);

    // From the left: the six buttons 4 pixels apart, 12 pixels to the volume label, then the repeat
    // label and the timer image as designed; the timer image and the analyzer stay centred on the row.
    const int stripTop = StripTop + titleGrowth_;
    int left = Margin;
    for (int i = 0; i <= 7; ++i) {
        const int width = std::max(StripLabelWidth, needed(i).width());
        w.SetPlace(Control::eLabel, i, {left, stripTop, width, height});
        left += width + (i == 5 ? 12 : 4);
    }
    QRect timer = w.Get(Control::eImage, 1).Place;
    timer.moveTo(left + 2, 33 + titleGrowth_ + stripGrowth_ / 2);
    w.SetPlace(Control::eImage, 1, timer);
    QRect spectrum = w.Get(Control::ePic, 3).Place;
    spectrum.moveTop(28 + titleGrowth_ + stripGrowth_ / 2);
    w.SetPlace(Control::ePic, 3, spectrum);
    setTopAndHeight(Control::eText, 0, 56 + titleGrowth_ + stripGrowth_, 33 + infoGrowth_);

    // The least width at which the analyzer, placed by the rule, keeps a margin to the right edge.
    int least = timer.left() + timer.width() + StripGap + spectrum.width() + Margin;
    while (SpectrumLeft(least) + spectrum.width() + Margin > least)
        ++least;
    w.SetMinimumClientWidth(least);
}

int MainLayout::PanelPixels() const {
    const WindowState& w = p_.window;
    const bool stripShown = w.Get(Control::eLabel, 0).Visible;
    const bool infoShown = w.PanelHeight >= 68; // 68 (kiosk), 91 and 92 hold the information box
    return w.PanelHeight + titleGrowth_ + (stripShown ? stripGrowth_ : 0) + (infoShown ? infoGrowth_ : 0);
}

int MainLayout::RowBelowPosition() const {
    return StripTop + titleGrowth_;
}
