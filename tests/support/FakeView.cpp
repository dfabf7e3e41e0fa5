#include "support/FakeView.h"

void FakeView::ShowMainWindow(WindowShow how) {
    Shown = how;
    static const char* names[] = {"Hidden", "Normal", "Maximized", "Minimized"};
    ShowHistory << QLatin1String(names[static_cast<int>(how)]);
    if (OnShow) OnShow(how);
}

void FakeView::MoveMainWindow(int left, int top) {
    Outer.moveTo(left, top);
    Placements.push_back(Outer);
}

void FakeView::ResizeMainWindow(int width, int height) {
    Client += QSize(width, height) - Outer.size();
    Outer.setSize({width, height});
    Placements.push_back(Outer);
}

void FakeView::ShowSplash(bool topmost) {
    SplashVisible = true;
    SplashTopmost = topmost;
}

void FakeView::ShowSplashFailure(const QString& caption, const QString& status) {
    SplashCaption = caption;
    SplashStatus << status;
    SplashFailure = true;
    SplashTopmost = false;
}

void FakeView::OpenInfoWindow(bool promo, QChar place) {
    InfoOpen = true;
    InfoPromo = promo;
    InfoPlace = place;
}
