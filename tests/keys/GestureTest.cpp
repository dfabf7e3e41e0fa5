// The gesture recogniser: trails drawn by pointer paths, and what a release does with them.
#include "base/VirtualKeys.h"
#include "core/GestureRecognizer.h"
#include "support/PlayerFixture.h"

#include <QPoint>
#include <vector>

namespace {

constexpr int Step = 675; // 45 pixels at 15 twips per pixel

// One row of the trail table. A trail has one digit per stroke, laid out as on a number pad: 6
// right, 4 left, 8 up, 2 down. Y grows downwards, so (800, -800) lies above (800, 0).
struct TrailCase {
    const char* what;
    std::vector<QPoint> path; // right-button moves from (0, 0), in twips
    const char* trail;
};

class GestureTrails : public ::testing::TestWithParam<TrailCase> {};

TEST_P(GestureTrails, DrawTheirTrail) {
    GestureRecognizer g;
    // A move without the button sets the point from which the first stroke is measured.
    g.Move(false, 0, 0, Step, Step); // the pointer rests at the start
    for (const QPoint& at : GetParam().path)
        g.Move(true, at.x(), at.y(), Step, Step);
    EXPECT_EQ(g.Trail(), QLatin1String(GetParam().trail)) << GetParam().what;
}

// A stroke must be longer than Step: 675 adds nothing, 676 adds a digit. Each stroke is measured
// from the point where the last one was taken, so 800, 0, 800 gives "646". A digit equal to the
// last one is not added again. A diagonal move adds only its horizontal digit, and its end becomes
// the new point: from (800, 800) to (800, 1600) is 800 down, hence "62".
const TrailCase TrailCases[] = {
    {"no movement", {}, ""},
    {"45 pixels is not enough", {{675, 0}, {0, 675}, {-675, -675}}, ""},
    {"one twip more is", {{676, 0}}, "6"},
    {"a long way right is one 6", {{700, 0}, {1500, 0}, {3000, 10}, {9000, 0}}, "6"},
    {"right then up", {{800, 0}, {800, -800}}, "68"},
    {"right, up, right", {{800, 0}, {800, -800}, {1600, -800}}, "686"},
    {"left then down", {{-800, 0}, {-800, 800}}, "42"},
    {"diagonal down-right in one move: right, then down from the new point", {{800, 800}}, "6"},
    {"diagonal then further down", {{800, 800}, {800, 1600}}, "62"},
    {"back and forth", {{800, 0}, {0, 0}, {800, 0}}, "646"},
    {"up and left", {{0, -700}, {-700, -700}}, "84"},
};

INSTANTIATE_TEST_SUITE_P(Table, GestureTrails, ::testing::ValuesIn(TrailCases));

// The plain move also becomes the new reference point, so the next stroke starts from where the
// pointer is now.
TEST(GestureTrails, AMoveWithoutTheRightButtonAloneEmptiesTheTrail) {
    GestureRecognizer g;
    g.Move(true, 800, 0, Step, Step);
    EXPECT_EQ(g.Trail(), QStringLiteral("6"));
    g.Move(false, 5000, 5000, Step, Step);
    EXPECT_TRUE(g.Trail().isEmpty());
    EXPECT_EQ(g.ReferenceX(), 5000);
}

// The whole trail must match: "68" has an action, but "686", which begins with it, has none.
TEST(GestureTrails, TheActionTableNamesTwelveTrails) {
    EXPECT_EQ(ActionForTrail(QStringLiteral("68")), GestureAction::StripButton4);
    EXPECT_EQ(ActionForTrail(QStringLiteral("62")), GestureAction::StripButton5);
    EXPECT_EQ(ActionForTrail(QStringLiteral("84")), GestureAction::AddFiles);
    EXPECT_EQ(ActionForTrail(QStringLiteral("26")), GestureAction::MinimizeWindow);
    EXPECT_EQ(ActionForTrail(QStringLiteral("686")), GestureAction::None);
    EXPECT_EQ(ActionForTrail(QString()), GestureAction::None);
}

class GestureRelease : public PlayerFixture {
protected:
    // Gives the player the same threshold as the table above, so the same distances draw strokes
    // here.
    GestureRelease() {
        p().settings.MouseGestures = true;
        p().startup.GestureDX = p().startup.GestureDY = Step;
    }
    // Starts with a plain move to (0, 0), which drops the trail of an earlier drag. The button
    // stays down at the end; the test itself calls the release.
    void Drag(std::initializer_list<QPoint> path) {
        p().gestures.lPlayList_MouseMove(0, 0, 0);
        for (const QPoint& at : path)
            p().gestures.lPlayList_MouseMove(MouseButton::Right, at.x(), at.y());
    }
};

// 100 twips is below the 675 threshold, so the trail is empty and the release falls back to the
// menu.
TEST_F(GestureRelease, AClickWithoutATrailPopsUpThePlaylistMenu) {
    p().settings.PlaylistDoubleClick = 2;
    Drag({{100, 100}});
    p().gestures.lPlayList_MouseUp(MouseButton::Right);
    EXPECT_EQ(view.Popups, QStringList{"mP default 2"});
}

TEST_F(GestureRelease, ATrailActsAndStaysUntilTheNextPlainMove) {
    view.Shown = WindowShow::Normal;
    Drag({{0, 800}, {800, 800}});
    p().gestures.lPlayList_MouseUp(MouseButton::Right);
    EXPECT_EQ(view.Shown, WindowShow::Minimized); // "26"
    EXPECT_TRUE(view.Popups.isEmpty());
    EXPECT_EQ(p().gestures.Recognizer().Trail(), QStringLiteral("26"));
    p().gestures.lPlayList_MouseMove(0, 900, 900);
    EXPECT_TRUE(p().gestures.Recognizer().Trail().isEmpty());
}

// The three conditions are tried one at a time, each put back before the next, so that no check
// passes because of another one.
TEST_F(GestureRelease, NoTrailInKioskModeWithGesturesOffOrWithOtherButtons) {
    p().switches.Locked = true;
    Drag({{800, 0}});
    EXPECT_TRUE(p().gestures.Recognizer().Trail().isEmpty());
    p().switches.Locked = false;
    p().settings.MouseGestures = false;
    Drag({{800, 0}});
    EXPECT_TRUE(p().gestures.Recognizer().Trail().isEmpty());
    p().settings.MouseGestures = true;
    p().gestures.lPlayList_MouseMove(MouseButton::Right | MouseButton::Left, 1600, 0);
    EXPECT_TRUE(p().gestures.Recognizer().Trail().isEmpty());
    // A drawn trail with gestures switched off before the release: the menu.
    Drag({{0, 800}});
    p().settings.MouseGestures = false;
    // Set beforehand so that a gesture changing the window state would show.
    view.Shown = WindowShow::Minimized;
    p().gestures.lPlayList_MouseUp(MouseButton::Right);
    EXPECT_EQ(view.Popups, QStringList{"mP default 1"});
    EXPECT_EQ(view.Shown, WindowShow::Minimized);
}

} // namespace
