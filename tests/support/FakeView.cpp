/*
 * Plays the part of the player's windows by keeping their state in public fields and answering
 * dialogs at once. Window calls change the fields and, for placement and showing, add to a
 * history. Dialog calls record what they were asked before they return the scripted answer. File,
 * folder and input answers are used up as they are given, while ConfirmAnswer stays as set.
 */
#include "support/FakeView.h"

#include <utility>

void FakeView::ShowMainWindow(WindowShow how) {
    Shown = how;
    // Indexed by the value of WindowShow, so the names must stay in the order of that enum.
    static const char* names[] = {"Hidden", "Normal", "Maximized", "Minimized"};
    ShowHistory << QLatin1String(names[static_cast<int>(how)]);
    // Comes last so that the callback already sees the new state and history.
    if (OnShow) OnShow(how);
}

void FakeView::MoveMainWindow(int left, int top) {
    Outer.moveTo(left, top);
    Placements.push_back(Outer);
}

void FakeView::ResizeMainWindow(int width, int height) {
    // Keeps the frame's size constant, and needs the old Outer, so it goes before setSize. From
    // outer 382x440 and client 374x394, a resize to 400x500 gives client 392x454.
    Client += QSize(width, height) - Outer.size();
    Outer.setSize({width, height});
    Placements.push_back(Outer);
}

void FakeView::ShowSplash(bool topmost) {
    SplashVisible = true;
    SplashTopmost = topmost;
}

// Does not touch SplashVisible: a failure shown without ShowSplash leaves it false.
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

QStringList FakeView::OpenFilesDialog(const QString& title, const std::vector<FileFilter>& filters,
                                      const QString& initialDir, bool multiple) {
    FileDialogs.push_back(
        {multiple ? QStringLiteral("open multiple") : QStringLiteral("open"), title, filters, initialDir});
    // Gives the answer once; a further call returns an empty list, as if cancelled, until the test
    // sets a new one.
    return std::exchange(OpenFilesAnswer, {});
}

QString FakeView::SaveFileDialog(const QString& title, const std::vector<FileFilter>& filters,
                                 const QString& initialDir) {
    FileDialogs.push_back({QStringLiteral("save"), title, filters, initialDir});
    return std::exchange(SaveFileAnswer, {});
}

QString FakeView::BrowseFolder(const QString& title) {
    FolderDialogs << title;
    return std::exchange(FolderAnswer, {});
}

QString FakeView::InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    Prompts.push_back({prompt, title, defaultText});
    // takeFirst needs a non-empty list, hence the check.
    return InputAnswers.isEmpty() ? QString() : InputAnswers.takeFirst();
}

bool FakeView::Confirm(const QString&, const QString& question) {
    Confirmations << question;
    return ConfirmAnswer;
}

void FakeView::ShowMessage(const QString&, const QString& text) {
    Messages << text;
}

void FakeView::SetClipboardText(const QString& text) {
    Clipboard = text;
    ++ClipboardWrites;
}

void FakeView::PopupMenu(const QString& menu, int defaultItem) {
    // A negative defaultItem means no default, and the menu is recorded alone.
    Popups << (defaultItem < 0 ? menu : QStringLiteral("%1 default %2").arg(menu).arg(defaultItem));
}
