// The Qt view of Dovrel's main window and of its port dialog: window widgets with the menus,
// the displays, labels, frames, diagnostic boxes and the status bar, all bound to the window
// objects' controls. They show the controls and pass the operator's clicks, keys and moves
// back; they decide nothing. Created by the program's main.
#pragma once

#include "shell/frm_dovrel.h"
#include "view/view_binder.h"
#include "view/window_widget.h"

namespace dovrel {

class ComPropView {
  public:
    explicit ComPropView(frm_ComProp& dialog);

  private:
    korvel::view::WindowWidget widget_;
    korvel::view::ViewBinder binder_;
};

class DovrelView {
  public:
    explicit DovrelView(frm_Dovrel& form);
    QWidget* widget() { return &widget_; }

  private:
    korvel::view::WindowWidget widget_;
    korvel::view::ViewBinder binder_;
    ComPropView dialog_;
};

}  // namespace dovrel
