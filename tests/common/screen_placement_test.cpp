// Windows kept on the screens: the placement rule as a table, and the binder applying it to
// window objects offscreen (the placed position is written back into the object).
#include "view/screen_placement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <climits>

#include "controls/window.h"
#include "view/twips_scale.h"
#include "view/view_binder.h"
#include "view/window_widget.h"

namespace korvel::view {
namespace {

// A 1920x1080 primary with a 30-pixel panel at the bottom, a 1280x1024 screen to its right.
const PixelRect primary{0, 0, 1920, 1050};
const PixelRect second{1920, 0, 1280, 1024};

TEST(ScreenPlacement, TitleBarsEndOnAScreen) {
    const struct {
        const char* name;
        PixelRect frame;
        std::vector<PixelRect> screens;
        PixelPoint expected;
    } cases[] = {
        {"fits", {100, 100, 600, 400}, {primary}, {100, 100}},
        {"across two screens", {1700, 100, 600, 400}, {primary, second}, {1700, 100}},
        {"on the second screen", {2500, 50, 600, 400}, {primary, second}, {2500, 50}},
        {"grown past the left edge", {-528, 100, 1029, 400}, {primary}, {0, 100}},
        {"beyond the right edge", {1500, 100, 600, 400}, {primary}, {1320, 100}},
        {"mostly on the second screen", {2900, 100, 600, 400}, {primary, second}, {2600, 100}},
        {"monitor gone", {4000, 300, 600, 400}, {primary}, {1320, 300}},
        {"far above", {100, -5000, 600, 400}, {primary, second}, {100, 0}},
        {"title bar under the bottom panel", {100, 1030, 600, 400}, {primary}, {100, 650}},
        {"dock on the left", {0, 100, 600, 400}, {{70, 0, 1850, 1080}}, {70, 100}},
        {"panel at the top", {200, 0, 600, 400}, {{0, 32, 1920, 1048}}, {200, 32}},
        {"wider and taller than the screen", {-100, -50, 2500, 1200}, {primary}, {0, 0}},
        {"pixel limits", {-16777215, 16777215, 600, 400}, {primary}, {0, 650}},
        {"no screen known", {-528, 100, 1029, 400}, {}, {-528, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelPoint placed = placeOnScreen(c.frame, 30, c.screens);
        EXPECT_EQ(placed.x, c.expected.x);
        EXPECT_EQ(placed.y, c.expected.y);
        // Once placed, a window stays where it is.
        const PixelRect again{placed.x, placed.y, c.frame.width, c.frame.height};
        EXPECT_EQ(placeOnScreen(again, 30, c.screens), placed);
    }
}

// The binder places a window object when it shows it and when the program moves it (a
// layout), and the object then holds the placed position; a position on the screen comes
// back exactly; the operator's own move is not undone.
TEST(ScreenPlacement, BinderKeepsWindowObjectsOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GE(area.width(), 400);

    ui::Window window("frmTest");
    window.move(-7920, 1003, 4500, 3000);  // -528 pixels
    WindowWidget widget(window);
    ViewBinder binder;
    binder.bindWindow(window, &widget);
    window.show();
    binder.refresh();
    QApplication::processEvents();
    EXPECT_EQ(window.left(), twips(area.x()));
    EXPECT_EQ(window.top(), 1003);  // on the screen: exactly as stored
    EXPECT_EQ(widget.frameGeometry().x(), area.x());

    window.setLeft(twips(area.right() + 500));  // the program moves it past the right edge
    binder.refresh();
    QApplication::processEvents();
    EXPECT_EQ(widget.frameGeometry().right(), area.right());
    EXPECT_EQ(window.left(), twips(widget.frameGeometry().x()));

    widget.move(area.right() - 100, widget.y());  // the operator drags it half off
    QApplication::processEvents();
    binder.refresh();
    QApplication::processEvents();
    EXPECT_EQ(widget.frameGeometry().x(), area.right() - 100);
    EXPECT_EQ(window.left(), twips(area.right() - 100));
}

}  // namespace
}  // namespace korvel::view
