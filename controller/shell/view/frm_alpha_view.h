// The Qt view of Korvel's main window: creates the widgets for frmAlpha's controls through
// the ViewBinder, nests them in their frames as the window is laid out, builds the menu bar
// and status bar, and moves the input focus when the logic asks. It decides nothing; the
// program (KorvelProgram) makes it after the window has loaded.
#pragma once

#include <QObject>
#include <map>

#include "view/view_binder.h"
#include "view/window_widget.h"

namespace korvel::controller {

class frmAlpha;

class FrmAlphaView : public QObject {
    Q_OBJECT
  public:
    explicit FrmAlphaView(frmAlpha& form, QObject* parent = nullptr);
    ~FrmAlphaView() override;

    view::WindowWidget* widget() const { return window_; }
    view::ViewBinder& binder() { return binder_; }

  private:
    void bindControlPanel(QWidget* frm2);
    void bindCommunicationPanel(QWidget* frm2);

    frmAlpha& form_;
    view::ViewBinder binder_;
    view::WindowWidget* window_;
    std::map<const ui::Control*, QWidget*> widgets_;
};

}  // namespace korvel::controller
