// The Qt view of Dovrel1's main window: the window widget with the "Program" menu, the frame
// "Dovrel" and its labels, all bound to the window object's controls. It shows them and passes
// the operator's menu clicks and window moves back; it decides nothing.
#pragma once

#include "relay/frm_dovrel1.h"
#include "view/view_binder.h"
#include "view/window_widget.h"

namespace korvel::relay {

class Dovrel1View {
  public:
    explicit Dovrel1View(frm_Dovrel1& form);
    QWidget* widget() { return &widget_; }

  private:
    view::WindowWidget widget_;
    view::ViewBinder binder_;
};

}  // namespace korvel::relay
