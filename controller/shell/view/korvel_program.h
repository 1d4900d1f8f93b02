// The running Korvel: the Qt services (clock, serial port, settings store, messages, desktop,
// title on the session bus), the main window's logic and its view, and the about box. Used by
// the korvel program and by the scripted demo session, so both run the same window.
#pragma once

#include <memory>

#include "amplifier/meter_panel.h"
#include "clock/qt_clock.h"
#include "desktop/dbus_title_service.h"
#include "desktop/desktop_services.h"
#include "faults/fault_viewer.h"
#include "messages/qt_messages.h"
#include "serial/qt_serial_port.h"
#include "settings/settings_store.h"
#include "shell/frm_about.h"
#include "shell/frm_alpha.h"
#include "shell/view/frm_about_view.h"
#include "shell/view/frm_alpha_view.h"
#include "shell/view/qt_shell_services.h"

namespace korvel::controller {

class KorvelProgram {
  public:
    KorvelProgram();
    ~KorvelProgram();
    // Claims the title on the bus, loads the main window and shows it.
    void start();

    frmAlpha& form() { return form_; }
    FrmAlphaView& view() { return *view_; }

  private:
    QtClock clock_;
    QtSerialPort port_;
    IniSettingsStore store_;
    QtMessages messages_;
    desktop::DesktopServices desktop_;
    desktop::DBusTitleService title_;
    QtShellServices shell_;
    NoFaultViewer faultViewer_;
    NoMeterPanel meterPanel_;
    frmAlpha form_;
    frmAbout about_;
    std::unique_ptr<FrmAlphaView> view_;
    std::unique_ptr<FrmAboutView> aboutView_;
};

}  // namespace korvel::controller
