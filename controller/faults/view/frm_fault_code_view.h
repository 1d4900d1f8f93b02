// The Qt view of the fault viewer: a top-level window with the heading labels, the result
// grid and the "Close Window" menu. The code table and the work boxes stay unseen. Made by
// the program once the viewer exists; it decides nothing.
#pragma once

#include "view/view_binder.h"
#include "view/window_widget.h"

namespace korvel::controller {

class frmFaultCode;

class FrmFaultCodeView {
  public:
    explicit FrmFaultCodeView(frmFaultCode& viewer);
    ~FrmFaultCodeView();
    FrmFaultCodeView(const FrmFaultCodeView&) = delete;
    FrmFaultCodeView& operator=(const FrmFaultCodeView&) = delete;

    view::WindowWidget* widget() const { return window_; }
    view::ViewBinder& binder() { return binder_; }

  private:
    view::ViewBinder binder_;
    view::WindowWidget* window_;
};

}  // namespace korvel::controller
