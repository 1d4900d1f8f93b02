/*
 * Builds the Qt widgets for the main window and the port dialog by handing each control object to
 * a ViewBinder, along with the Qt parent it should sit in. Most controls go on the window's client
 * area, and the menus go on the menu bar. The main view holds the dialog view as a member, so both
 * exist together.
 */
#include "view/dovrel_view.h"

#include <QGroupBox>
#include <QMenuBar>

#include "view/whole_controls.h"

namespace dovrel {

using namespace korvel;

ComPropView::ComPropView(frm_ComProp& d) : widget_(d.window) {
    QWidget* client = widget_.client();
    for (ui::Frame* frame : {&d.frameSpeed, &d.frameFormat, &d.frameEcho, &d.frameFlow})
        binder_.bind(*frame, client);
    for (ui::Label* label : {&d.Label8, &d.Label7, &d.Label6, &d.Label2, &d.lblCivAddress})
        binder_.bind(*label, client);
    binder_.bind(d.txtCivAddress, client);
    for (ui::ListControl* list :
         {&d.cboPort2, &d.cboSpeed2, &d.cboDataBits2, &d.cboParity2, &d.cboStopBits2})
        binder_.bind(*list, client);
    for (auto& option : d.optEcho2)
        binder_.bind(option, client);
    for (auto& option : d.optFlow2)
        binder_.bind(option, client);
    // The device-chooser controls are parented to the widget made for their frame, so they sit
    // inside that frame.
    QWidget* devices = binder_.bind(d.deviceChooser.fraDevices, client);
    binder_.bind(d.deviceChooser.lstDevices, devices);
    binder_.bind(d.deviceChooser.lblMapPort, devices);
    binder_.bind(d.deviceChooser.cboMapPort, devices);
    binder_.bind(d.deviceChooser.cmdMapPort, devices);
    binder_.bind(d.deviceChooser.lblNetworkLine, devices);
    binder_.bind(d.deviceChooser.txtNetworkLine, devices);
    binder_.bind(d.deviceChooser.lblLineNote, devices);
    binder_.bind(d.cmdOK, client);
    binder_.bind(d.cmdCancel, client);
    binder_.bindWindow(d.window, &widget_);
}

// Members are built in declaration order, so widget_ and binder_ exist before dialog_ builds the
// port dialog's own widget.
DovrelView::DovrelView(frm_Dovrel& form) : widget_(form.window), dialog_(form.comProp) {
    // Three top-level menus go on the window's menu bar in this order. The middle one is the Mode
    // menu built by the form's ModeMenu.
    binder_.bindMenus({&form.mnuProgram, &form.modeMenu.mnuMode, &form.mnu_reset},
                      widget_.menuBar());
    QWidget* client = widget_.client();
    FrequencyPanel& p = form.panel;
    binder_.bind(p.frm3, client);
    binder_.bind(p.frm1, client);
    binder_.bind(p.Digital1, client);
    binder_.bind(p.Digital2, client);
    for (auto& label : p.Label7)
        binder_.bind(label, client);
    for (auto& label : p.Label8)
        binder_.bind(label, client);
    for (link::ItemLabel* item : p.items())
        binder_.bind(*item, client);
    TransceiverPort& port = form.MSComm2;
    for (ui::Label* label : {&port.Label1, &port.Label2, &port.Label3})
        binder_.bind(*label, client);
    for (ui::TextBox* box : {&port.Text1, &port.Text2, &port.Text3, &port.Text4, &port.Text5,
                             &port.Text6, &port.Text7, &port.Text8, &port.Text9})
        binder_.bind(*box, client);
    // The status bar is parented to the window widget itself, not to the client area like the
    // other controls.
    binder_.bind(form.stbr1, &widget_);
    binder_.bindWindow(form.window, &widget_);
    // The window's design size leaves the working boxes beyond its edges; no edge cuts one.
    new view::WholeControls(widget_, form.window);
}

}  // namespace dovrel
