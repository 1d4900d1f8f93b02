// A top-level window: caption, geometry in twips, window state and visibility, and the events
// the operator raises on it (resize, close). Each window class of the programs holds one and
// its controls; the view shows it and reports the operator's moves and resizes back.
#pragma once

#include <functional>
#include <string>

#include "controls/control.h"

namespace korvel::ui {

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

class Window : public Control {
  public:
    using Control::Control;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string v) { assign(caption_, std::move(v)); }
    WindowState windowState() const { return state_; }
    void setWindowState(WindowState state) {
        if (assign(state_, state) && onResize)
            onResize();
    }
    // Geometry set by the program (resizing raises onResize as the platform does).
    void setSize(double width, double height) {
        bool grew = false;
        grew |= assignWidth(width);
        grew |= assignHeight(height);
        if (grew && onResize)
            onResize();
    }
    // The operator moved or resized the window (reported by the view).
    void movedByUser(double left, double top, double width, double height) {
        setLeft(left), setTop(top);
        setSize(width, height);
    }
    // A window that cannot be resized by the operator.
    bool fixedSize() const { return fixedSize_; }
    void setFixedSize(bool v) { assign(fixedSize_, v); }

    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // The operator (or a close request) asks the window to close. onQueryClose may refuse by
    // returning false; otherwise onClose runs (a hidden-not-destroyed window just hides).
    void requestClose() {
        if (onQueryClose && !onQueryClose())
            return;
        if (onClose)
            onClose();
    }

    std::function<void()> onResize;
    std::function<bool()> onQueryClose;
    std::function<void()> onClose;

  private:
    bool assignWidth(double w) {
        if (width() == w)
            return false;
        setWidth(w);
        return true;
    }
    bool assignHeight(double h) {
        if (height() == h)
            return false;
        setHeight(h);
        return true;
    }
    std::string caption_;
    WindowState state_ = WindowState::Normal;
    bool fixedSize_ = false;
};

}  // namespace korvel::ui
