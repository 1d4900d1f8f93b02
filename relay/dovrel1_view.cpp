/*
 * Binds Dovrel1's menu to the menu bar, its frame to the client area and the nine labels into the
 * frame's group box, then binds the window itself.
 */
#include "relay/dovrel1_view.h"

#include <QGroupBox>
#include <QMenuBar>

namespace korvel::relay {

Dovrel1View::Dovrel1View(frm_Dovrel1& form) : widget_(form.window) {
    binder_.bindMenus({&form.mnu_datei}, widget_.menuBar());
    QGroupBox* frame = binder_.bind(form.Frame1, widget_.client());
    // Labels inside the frame are placed relative to it.
    for (ui::Label* label : std::initializer_list<ui::Label*>{
             &form.Label4, &form.Label5, &form.lbl1, &form.lbl2, &form.lbl3, &form.lbl4, &form.lbl5,
             &form.lbl6, &form.lbl7})
        binder_.bind(*label, frame);
    binder_.bindWindow(form.window, &widget_);
}

}  // namespace korvel::relay
