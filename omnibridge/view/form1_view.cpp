/*
 * Builds the Qt widgets for the rig set-up window and for Form1. Each control is bound into the
 * window widget's client area, or into a frame's group box when it sits in a frame. Each window is
 * bound last with bindWindow, after its menus and controls.
 */
#include "view/form1_view.h"

#include <QGroupBox>
#include <QMenuBar>

namespace korvel::omnibridge {

RigSetupView::RigSetupView(frmRigSetup& s) : widget_(s.window) {
    QWidget* client = widget_.client();
    for (ui::Label* label : {&s.lblSearch, &s.lblPort, &s.lblSpeed})
        binder_.bind(*label, client);
    binder_.bind(s.txtSearch, client);
    for (ui::ListControl* list : {&s.lstModels, &s.cboPort, &s.cboSpeed})
        binder_.bind(*list, client);
    binder_.bind(s.cmdOK, client);
    binder_.bind(s.cmdCancel, client);
    binder_.bindWindow(s.window, &widget_);
}

Form1View::Form1View(Form1& f) : widget_(f.window) {
    binder_.bindMenus({&f.mnu_Settings}, widget_.menuBar());
    QWidget* client = widget_.client();
    // The option buttons and link labels go into the group boxes that bind returns for their
    // frames, matching the frame-relative positions from layOut.
    QGroupBox* rigFrame = binder_.bind(f.Frame1, client);
    binder_.bind(f.Option1, rigFrame);
    binder_.bind(f.Option2, rigFrame);
    binder_.bind(f.Label6, client);
    for (auto& label : f.Label7)
        binder_.bind(label, client);
    for (auto& label : f.Label8)
        binder_.bind(label, client);
    binder_.bind(f.Digital1, client);
    binder_.bind(f.Digital2, client);
    QGroupBox* linkFrame = binder_.bind(f.Frame2, client);
    for (ui::Label* label : std::initializer_list<ui::Label*>{
             &f.Label4, &f.Label2, &f.lbl1, &f.lbl2, &f.lbl3, &f.lbl4, &f.lbl5, &f.lbl6})
        binder_.bind(*label, linkFrame);
    binder_.bindWindow(f.window, &widget_);
}

}  // namespace korvel::omnibridge
