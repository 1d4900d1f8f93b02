// Keeps every top-level window reachable: a window whose title bar would lie outside the
// screens' available areas (a layout that grew it past the left edge, a position stored for a
// monitor that is gone, a panel or dock over the corner) is moved onto a screen, the one that
// shows most of it, else the primary. A window whose title bar lies wholly on the screens is
// left where it is. The binder calls keepWindowOnScreen before it shows a window object's
// geometry, and writes the placed position back into the window object, so that what the
// program stores is where the window really is. placeOnScreen is the rule, in pixels.
#pragma once

#include <vector>

class QWidget;

namespace korvel::ui {
class Window;
}

namespace korvel::view {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool operator==(const PixelRect&) const = default;
};

struct PixelPoint {
    int x = 0, y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// The top-left corner for a window frame `frame` whose title bar is the top `titleHeight`
// pixels, given the available areas of the screens (the primary first). The frame's corner
// stays when the title bar lies on the screens; otherwise the frame goes onto the screen that
// shows most of it (the primary when none does), as far into it as needed and no further: a
// frame that fits keeps its edges where they fit, one too large for the screen starts at the
// screen's left or top edge. With no screen the corner stays.
PixelPoint placeOnScreen(const PixelRect& frame, int titleHeight,
                         const std::vector<PixelRect>& screens);

// Moves a window object that would show its title bar off the screens (in its twips)
// onto one, using the widget's frame size where it is known. Minimized and maximized windows,
// windows without a size and a shown window that is already where its object says (the
// operator put it there) are left alone.
void keepWindowOnScreen(ui::Window& window, const QWidget* widget);

}  // namespace korvel::view
