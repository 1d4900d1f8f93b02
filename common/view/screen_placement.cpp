#include "view/screen_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "controls/window.h"
#include "view/twips_scale.h"

namespace korvel::view {

namespace {

// Title bar height assumed before the window manager has framed a window.
constexpr int assumedTitleHeight = 30;

bool onSomeScreen(int x, int y, const std::vector<PixelRect>& screens) {
    return std::any_of(screens.begin(), screens.end(), [x, y](const PixelRect& s) {
        return x >= s.x && x < s.right() && y >= s.y && y < s.bottom();
    });
}

long long overlap(const PixelRect& a, const PixelRect& b) {
    const long long w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const long long h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The start of a length `size` within [low, low + room): as near to `wanted` as fits.
int fitted(int wanted, int size, int low, int room) {
    if (size >= room)
        return low;
    return std::clamp(wanted, low, low + room - size);
}

}  // namespace

PixelPoint placeOnScreen(const PixelRect& frame, int titleHeight,
                         const std::vector<PixelRect>& screens) {
    const PixelPoint kept{frame.x, frame.y};
    if (screens.empty())
        return kept;
    // The title bar's four corners (its last pixel row and column included).
    const int right = frame.right() - 1;
    const int bottom = frame.y + std::max(1, std::min(titleHeight, frame.height)) - 1;
    if (onSomeScreen(frame.x, frame.y, screens) && onSomeScreen(right, frame.y, screens) &&
        onSomeScreen(frame.x, bottom, screens) && onSomeScreen(right, bottom, screens))
        return kept;
    const PixelRect* target = &screens.front();
    long long best = 0;
    for (const PixelRect& screen : screens)
        if (const long long shown = overlap(frame, screen); shown > best)
            best = shown, target = &screen;
    return {fitted(frame.x, frame.width, target->x, target->width),
            fitted(frame.y, frame.height, target->y, target->height)};
}

void keepWindowOnScreen(ui::Window& window, const QWidget* widget) {
    if (window.width() <= 0 || window.windowState() != ui::WindowState::Normal)
        return;
    // A shown window already where its object says is where the operator put it (the object
    // follows the operator's moves): a drag is never fought.
    if (widget && widget->isVisible() &&
        widget->frameGeometry().topLeft() == QPoint(pixels(window.left()), pixels(window.top())))
        return;
    const auto available = [](const QScreen* screen) {
        const QRect area = screen->availableGeometry();
        return PixelRect{area.x(), area.y(), area.width(), area.height()};
    };
    std::vector<PixelRect> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        screens.push_back(available(primary));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            screens.push_back(available(screen));
    // The decorations the window manager adds around the client area, once it has framed the
    // window; before that a usual title bar.
    int top = assumedTitleHeight, extraWidth = 0, extraHeight = assumedTitleHeight;
    if (widget && widget->isVisible()) {
        const QRect frame = widget->frameGeometry();
        const QRect client = widget->geometry();
        if (frame.height() > client.height()) {
            top = client.y() - frame.y();
            extraWidth = frame.width() - client.width();
            extraHeight = frame.height() - client.height();
        }
    }
    const PixelRect frame{pixels(window.left()), pixels(window.top()),
                          pixels(window.width()) + extraWidth,
                          pixels(window.height()) + extraHeight};
    const PixelPoint placed = placeOnScreen(frame, top, screens);
    if (placed.x != frame.x)
        window.setLeft(twips(placed.x));
    if (placed.y != frame.y)
        window.setTop(twips(placed.y));
}

}  // namespace korvel::view
