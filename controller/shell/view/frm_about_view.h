// The Qt view of the about box: a modal dialog owned by the main window, holding the about
// box's labels and buttons where their twips geometry puts them.
#pragma once

#include <QDialog>

#include "view/view_binder.h"

namespace korvel::controller {

class frmAbout;

class FrmAboutView {
  public:
    FrmAboutView(frmAbout& about, QWidget* owner);
    ~FrmAboutView();

  private:
    view::ViewBinder binder_;
    QDialog* dialog_;
};

}  // namespace korvel::controller
