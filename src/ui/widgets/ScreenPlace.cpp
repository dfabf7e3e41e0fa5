/*
 * Centres a window by its frame rectangle in a screen's available area, and leaves it in place
 * when no screen exists.
 */
#include "ui/widgets/ScreenPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget* window, const QWidget* owner) {
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect place = window->frameGeometry();
    place.moveCenter(screen->availableGeometry().center());
    window->move(place.topLeft());
}
