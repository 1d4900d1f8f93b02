// The Qt view of the serial settings dialog: a modal dialog over the main window holding the
// port lists, the speed and data-format boxes, the handshake and echo options, the serial
// devices present with the button that maps a port number to one, and OK/Cancel.
// Closing it by its title bar or Escape counts as Cancel. Made by the program; it decides
// nothing.
#pragma once

#include <QDialog>

#include "view/view_binder.h"

namespace korvel::controller {

class frmProperties;

class FrmPropertiesView {
  public:
    FrmPropertiesView(frmProperties& dialog, QWidget* owner);
    ~FrmPropertiesView();
    FrmPropertiesView(const FrmPropertiesView&) = delete;
    FrmPropertiesView& operator=(const FrmPropertiesView&) = delete;

    QDialog* widget() const { return dialog_; }
    view::ViewBinder& binder() { return binder_; }
    // The screen's size in twips, for centring the dialog.
    static QSizeF screenSizeTwips();

  private:
    view::ViewBinder binder_;
    QDialog* dialog_;
};

}  // namespace korvel::controller
