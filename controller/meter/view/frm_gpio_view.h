// The Qt view of the meter panel: a top-level window with the four frames, their captions,
// bars and scales, the "Factory off" button and the "Close Window" menu. Made by the program
// once the panel exists; it decides nothing.
#pragma once

#include "view/view_binder.h"
#include "view/window_widget.h"

namespace korvel::controller {

class frmGPIO;

class FrmGpioView {
  public:
    explicit FrmGpioView(frmGPIO& panel);
    ~FrmGpioView();
    FrmGpioView(const FrmGpioView&) = delete;
    FrmGpioView& operator=(const FrmGpioView&) = delete;

    view::WindowWidget* widget() const { return window_; }
    view::ViewBinder& binder() { return binder_; }

  private:
    view::ViewBinder binder_;
    view::WindowWidget* window_;
};

}  // namespace korvel::controller
