// The port settings dialog of Dovrel's transceiver port: port number (ports 1 to 20 whose
// device nodes, found through the port map, can be opened; no device is opened to find out),
// speed, data format, handshaking and echo, the CI-V address of an Icom radio other than the
// mode's own, and the serial devices present for mapping a port number to one. Loading it probes
// the ports, which leaves the transceiver port closed; Port2activate applies the choices to the
// port, stores them in Dovrel.ini, opens the port, reports it in the main window's status bar and
// unloads the dialog. Shown without blocking the main window. Held by frm_Dovrel; run by "Comm
// Settings", by the mode choices and by its own OK.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "controls/buttons.h"
#include "controls/list_controls.h"
#include "controls/status_bar.h"
#include "controls/text_controls.h"
#include "controls/window.h"
#include "messages/messages.h"
#include "serial/device_chooser.h"
#include "serial/port_dialog_settings.h"
#include "serial/serial_devices.h"
#include "serial/serial_port.h"
#include "settings/profile_file.h"

namespace dovrel {

class frm_ComProp {
  public:
    struct Context {
        korvel::SerialPort& port;
        korvel::ProfileFile& ini;
        korvel::Messages& messages;
        korvel::ui::StatusBar& stbr1;
        std::string& echoSetting;         // the window's echo setting text
        std::function<void()> openPort2;  // toggles the transceiver port
        korvel::SerialDevices& devices;
        // The port was opened here (not through openPort2).
        std::function<void()> portOpened;
        // The CI-V address stored on OK (nothing: the mode's own).
        std::function<void(std::optional<unsigned char>)> civAddressChanged;
    };
    explicit frm_ComProp(Context context);

    // Loads the dialog if it is not loaded (probing the ports), then shows it.
    void show();
    // Loads without showing, as touching the dialog's controls loads it.
    void ensureLoaded();
    void unload();
    bool loaded() const { return loaded_; }

    void Comporttest();
    void LoadPropertySettings2();
    void Port2activate();
    void cmdCancel_Click() { unload(); }

    // Where the dialog appears: the centre of a screen of this size (twips).
    void setScreenSize(double width, double height) {
        screenWidth_ = width, screenHeight_ = height;
    }

    korvel::ui::Window window{"frm_ComProp"};
    korvel::ui::ListControl cboPort2{"cboPort2", korvel::ui::ListControl::Kind::DropDownList};
    korvel::ui::ListControl cboSpeed2{"cboSpeed2", korvel::ui::ListControl::Kind::DropDownList};
    korvel::ui::ListControl cboDataBits2{"cboDataBits2",
                                         korvel::ui::ListControl::Kind::DropDownList};
    korvel::ui::ListControl cboParity2{"cboParity2", korvel::ui::ListControl::Kind::DropDownList};
    korvel::ui::ListControl cboStopBits2{"cboStopBits2",
                                         korvel::ui::ListControl::Kind::DropDownList};
    korvel::ui::Frame frameSpeed{"Frame1"}, frameFormat{"Frame2"}, frameEcho{"Frame3"},
        frameFlow{"Frame4"};
    korvel::ui::Label Label8{"Label8"}, Label7{"Label7"}, Label6{"Label6"}, Label2{"Label2"};
    korvel::ui::Label lblCivAddress{"lblCivAddress"};
    korvel::ui::TextBox txtCivAddress{"txtCivAddress"};
    korvel::ui::OptionGroup echoGroup, flowGroup;
    std::array<korvel::ui::OptionButton, 2> optEcho2{
        korvel::ui::OptionButton("optEcho2(0)", &echoGroup),
        korvel::ui::OptionButton("optEcho2(1)", &echoGroup)};
    std::array<korvel::ui::OptionButton, 4> optFlow2{
        korvel::ui::OptionButton("optFlow2(0)", &flowGroup),
        korvel::ui::OptionButton("optFlow2(1)", &flowGroup),
        korvel::ui::OptionButton("optFlow2(2)", &flowGroup),
        korvel::ui::OptionButton("optFlow2(3)", &flowGroup)};
    korvel::ui::Button cmdOK{"cmdOK"}, cmdCancel{"cmdCancel"};
    korvel::DeviceChooser deviceChooser;

    // Dialog state.
    bool echoFlag = false;
    std::string handshakingText = "0";
    int lastPortIndex = -1;
    std::string portText;

  private:
    void layout();
    void warn(const std::string& description);
    // Fills cboPort2 from the device nodes of ports 1 to 20.
    void listPorts();
    void selectPort(int number);
    // Stores the CI-V address box: empty for the mode's own address; a text that is no
    // address is reported and the stored one stays.
    void storeCivAddress();
    korvel::SettingsBoxes settingsBoxes() {
        return {cboSpeed2, cboDataBits2, cboParity2, cboStopBits2};
    }
    Context c_;
    bool loaded_ = false;
    double screenWidth_ = 19200, screenHeight_ = 14400;
};

}  // namespace dovrel
