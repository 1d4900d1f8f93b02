// The Qt view of Dovrel3's main window (Form1) and of the rig engine's set-up window: window
// widgets with the menu, frames, option buttons, labels, segment displays, search box, lists
// and buttons, bound to the window objects' controls. They show the controls and pass the
// operator's clicks, edits and moves back; they decide nothing. Created by Dovrel3's main.
#pragma once

#include "setup/frm_rig_setup.h"
#include "shell/form1.h"
#include "view/view_binder.h"
#include "view/window_widget.h"

namespace korvel::omnibridge {

class RigSetupView {
  public:
    explicit RigSetupView(frmRigSetup& setup);

  private:
    view::WindowWidget widget_;
    view::ViewBinder binder_;
};

class Form1View {
  public:
    explicit Form1View(Form1& form);
    QWidget* widget() { return &widget_; }

  private:
    view::WindowWidget widget_;
    view::ViewBinder binder_;
};

}  // namespace korvel::omnibridge
