#include "core/GestureRecognizer.h"

void GestureRecognizer::Add(QChar digit, int x, int y) {
    trail_ += digit;
    x_ = x;
    y_ = y;
}

void GestureRecognizer::Move(bool tracking, int x, int y, int stepX, int stepY) {
    if (!tracking) {
        trail_.clear();
        x_ = x;
        y_ = y;
        return;
    }
    // Each test runs against the reference point the tests before it left. A movement that goes on
    // in the direction just recognised adds nothing and leaves the reference point where it is.
    if (x > x_ + stepX && !trail_.endsWith(u'6')) Add(u'6', x, y);
    if (x < x_ - stepX && !trail_.endsWith(u'4')) Add(u'4', x, y);
    if (y > y_ + stepY && !trail_.endsWith(u'2')) Add(u'2', x, y);
    if (y < y_ - stepY && !trail_.endsWith(u'8')) Add(u'8', x, y);
}

GestureAction ActionForTrail(const QString& trail) {
    static const struct {
        const char* trail;
        GestureAction action;
    } table[] = {
        {"4", GestureAction::StripButton0},    {"6", GestureAction::StripButton1},
        {"48", GestureAction::StripButton2},   {"42", GestureAction::StripButton3},
        {"68", GestureAction::StripButton4},   {"62", GestureAction::StripButton5},
        {"8", GestureAction::PlayNext},        {"84", GestureAction::AddFiles},
        {"86", GestureAction::AddDirectory},   {"2", GestureAction::NormalWindow},
        {"24", GestureAction::MaximizeWindow}, {"26", GestureAction::MinimizeWindow},
    };
    for (const auto& row : table)
        if (trail == QLatin1String(row.trail)) return row.action;
    return GestureAction::None;
}
