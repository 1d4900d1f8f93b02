// Keeps a window's edges from cutting its controls in two. A window whose design size leaves
// working controls beyond its edges (hidden on purpose) may, with this desktop's menu and
// status bars, end an edge across a control: half a frame or the top of a text box shows.
// Whenever the program sizes the window, its client area is brought to the nearest size at
// which every control lies wholly inside or wholly outside: a control more than half inside
// is taken in whole, one less than half inside is left out whole. The operator's own resizing
// is left alone. Used by Dovrel's view.
#pragma once

#include <QObject>
#include <utility>
#include <vector>

namespace korvel::ui {
class Window;
}

namespace korvel::view {

class WindowWidget;

// The length nearest `wanted` at which no span [start, end) is cut; `wanted` itself when the
// spans cannot all be kept whole or left out.
int uncutLength(int wanted, const std::vector<std::pair<int, int>>& spans);

class WholeControls : public QObject {
  public:
    WholeControls(WindowWidget& widget, const ui::Window& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fit();
    WindowWidget& widget_;
    const ui::Window& window_;
    bool pending_ = false;
};

}  // namespace korvel::view
