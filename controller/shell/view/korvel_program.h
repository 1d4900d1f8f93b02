// The running Korvel: the Qt services (clock, serial port, settings store, messages, desktop,
// title on the session bus), the main window's logic and its view, the about box, and the
// secondary windows (fault viewer, meter panel, serial settings dialog) with their views. Used
// by the korvel program and by the scripted demo session, so both run the same windows.
#pragma once

#include <memory>

#include "clients/client_windows.h"
#include "clock/qt_clock.h"
#include "desktop/dbus_title_service.h"
#include "desktop/desktop_services.h"
#include "faults/frm_fault_code.h"
#include "faults/view/frm_fault_code_view.h"
#include "link/dbus_transport.h"
#include "messages/problem_report.h"
#include "messages/qt_messages.h"
#include "meter/frm_gpio.h"
#include "meter/view/frm_gpio_view.h"
#include "serial/qt_serial_devices.h"
#include "serial/qt_serial_port.h"
#include "settings/settings_store.h"
#include "shell/frm_about.h"
#include "shell/frm_alpha.h"
#include "shell/properties/frm_properties.h"
#include "shell/properties/view/frm_properties_view.h"
#include "shell/view/frm_about_view.h"
#include "shell/view/frm_alpha_view.h"
#include "shell/view/qt_shell_services.h"
#include "shell/window_adapters.h"

namespace korvel::controller {

class KorvelProgram {
  public:
    KorvelProgram();
    ~KorvelProgram();
    // Claims the title on the bus, loads the main window and shows it.
    void start();
    // After the event loop: problems of the saves at exit, before the program ends.
    void showProblemsBeforeExit() { problems_.showUnansweredBeforeExit(); }
    // A close by title has arrived (its unload may not have run yet).
    bool closeRequested() const { return title_.closeRequested(); }

    frmAlpha& form() { return form_; }
    FrmAlphaView& view() { return *view_; }
    frmFaultCode& faultViewer() { return faultViewer_; }
    frmGPIO& meterPanel() { return meterPanel_; }
    frmProperties& serialSettings() { return serialSettings_; }
    ClientWindows& clients() { return clients_; }
    QtMessages& messages() { return messages_; }

  private:
    QtClock clock_;
    QtSerialPort port_;
    QtSerialDevices devices_;
    IniSettingsStore store_;
    QtMessages messages_;
    ProblemReport problems_{messages_, "Korvel"};
    desktop::DesktopServices desktop_;
    desktop::DBusTitleService title_;
    QtShellServices shell_;
    link::DBusTransport link_;
    // The client windows only keep a reference to form_ until they are loaded.
    ClientWindows clients_;
    frmFaultCode faultViewer_;
    // The adapters only keep a reference to form_ until it is used.
    FrmAlphaAmplifierCommands amplifierCommands_{form_};
    FrmAlphaSerialSettingsHost serialSettingsHost_{form_};
    frmGPIO meterPanel_;
    frmAlpha form_;
    frmAbout about_;
    frmProperties serialSettings_;
    std::unique_ptr<FrmAlphaView> view_;
    std::unique_ptr<FrmAboutView> aboutView_;
    std::unique_ptr<FrmFaultCodeView> faultView_;
    std::unique_ptr<FrmGpioView> meterView_;
    std::unique_ptr<FrmPropertiesView> serialSettingsView_;
};

}  // namespace korvel::controller
