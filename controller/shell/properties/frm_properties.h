// The serial settings dialog, frmProperties ("COM Port Settings  Alpha 87A"): finds which of
// the ports 1 to 20 can be opened from their device nodes, without opening any (each number
// shown with the device it maps to), lists the serial devices present for the operator to map
// a number to one, preselects the amplifier port's number, speed, data format, handshake and
// echo, and on OK applies the choice to the port, stores it ("Settings1", "COM-Port1",
// "Handshaking", "Echo1") and opens the port. Opened modal from the main window's "&Settings"
// entry, which calls Form_Load and shows it; its view is FrmPropertiesView.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/buttons.h"
#include "controls/list_controls.h"
#include "controls/text_controls.h"
#include "controls/window.h"
#include "messages/messages.h"
#include "serial/device_chooser.h"
#include "serial/port_dialog_settings.h"
#include "serial/serial_devices.h"
#include "serial/serial_port.h"
#include "settings/settings_store.h"
#include "shell/properties/serial_settings_host.h"

namespace korvel::controller {

class frmProperties {
  public:
    frmProperties(SerialPort& port, SettingsStore& store, Messages& messages,
                  SerialSettingsHost& host, SerialDevices& devices);

    // Loads the dialog centred on a screen of this size (twips): probes and preselects.
    void Form_Load(double screenWidth, double screenHeight);
    void Comporttest();
    void LoadPropertySettings();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The highest port number probed.
    static constexpr int probedPorts = 20;

    ui::Window Me{"frmProperties"};
    ui::Label lblPort{"lblPort"};
    ui::ListControl cboPort{"cboPort", ui::ListControl::Kind::DropDownList};
    ui::ListControl List1{"List1", ui::ListControl::Kind::List};
    ui::Frame fraSpeed{"fraSpeed"};
    ui::ListControl cboSpeed{"cboSpeed", ui::ListControl::Kind::EditableCombo};
    ui::Frame fraFormat{"fraFormat"};
    ui::Label lblDataBits{"lblDataBits"};
    ui::ListControl cboDataBits{"cboDataBits", ui::ListControl::Kind::EditableCombo};
    ui::Label lblParity{"lblParity"};
    ui::ListControl cboParity{"cboParity", ui::ListControl::Kind::DropDownList};
    ui::Label lblStopBits{"lblStopBits"};
    ui::ListControl cboStopBits{"cboStopBits", ui::ListControl::Kind::EditableCombo};
    ui::Frame fraFlow{"fraFlow"};
    ui::OptionGroup flowGroup;
    std::array<ui::OptionButton, 4> optFlow;
    ui::Frame fraEcho{"fraEcho"};
    ui::OptionGroup echoGroup;
    std::array<ui::OptionButton, 2> optEcho1;
    ui::Button cmdOK{"cmdOK"};
    ui::Button cmdCancel{"cmdCancel"};
    DeviceChooser deviceChooser;

    // Dialog state: the last chosen handshake and echo, and the index of the last port found.
    std::int16_t chosenHandshake = 0;
    bool chosenEcho = false;
    std::int16_t lastPortIndex = 0;

  private:
    void layOut();
    // Fills cboPort and List1 from the device nodes of ports 1 to 20.
    void listPorts();
    void selectPort(int number);
    int selectedPort() const;
    bool refused(const Failure& failure);
    SettingsBoxes settingsBoxes() { return {cboSpeed, cboDataBits, cboParity, cboStopBits}; }

    SerialPort& port_;
    SettingsStore& store_;
    Messages& messages_;
    SerialSettingsHost& host_;
    SerialDevices& devices_;
    // The port number of each cboPort entry.
    std::vector<int> portNumbers_;
};

// The status bar text of the amplifier port after OK.
std::string serialPortStateText(const SerialPort& port);

}  // namespace korvel::controller
