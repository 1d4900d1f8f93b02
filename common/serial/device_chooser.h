// The device part both port dialogs share: a list of the serial devices present (their
// /dev/serial/by-id name where there is one, description, maker and serial number, and why
// one cannot be used) followed by the lines served over the network that ports.ini maps
// (host:port), a box to enter such a line, and a port number with a button that maps the
// number to the entered line or else the chosen device in ports.ini, the by-id name where
// there is one, every other line of the file kept. Mapping a device this user may not open
// says so, naming the device and the dialout group; a mistyped line is refused naming the
// form. While the chosen port is a network line a note says that the dialog's speed and
// format do not apply to it.
// Held by Korvel's serial settings dialog and Dovrel's port dialog, which place its controls,
// refresh it when they load and probe their ports again when a number was mapped.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "controls/buttons.h"
#include "controls/list_controls.h"
#include "controls/text_controls.h"
#include "messages/messages.h"
#include "serial/port_map.h"
#include "serial/serial_devices.h"

namespace korvel {

class DeviceChooser {
  public:
    // `title` is the title of its messages; `map` is the port map it writes.
    DeviceChooser(SerialDevices& devices, Messages& messages, std::string title,
                  const PortMap& map);

    // Lists the devices present, offers the port numbers 1 to `last` and chooses `number`.
    void refresh(int number, int last);
    // Chooses port `number` and the device present it maps to, if any.
    void choosePort(int number);
    // The chosen number, 0 when none is.
    int chosenPort() const;
    // Maps the chosen number to the chosen device (the button).
    void cmdMapPort_Click();
    void clear();

    // Places the controls in a frame at this position and width (twips); they sit in the frame.
    void place(double left, double top, double width);
    double height() const { return fraDevices.height(); }

    const std::vector<SerialDeviceInfo>& devices() const { return present_; }
    // The network lines listed after the devices: each port number with its line.
    const std::vector<std::pair<int, std::string>>& networkLines() const { return lines_; }
    // Runs after a number was mapped, with the number.
    std::function<void(int number)> onMapped;

    ui::Frame fraDevices{"fraDevices"};
    ui::ListControl lstDevices{"lstDevices", ui::ListControl::Kind::List};
    ui::Label lblMapPort{"lblMapPort"};
    ui::ListControl cboMapPort{"cboMapPort", ui::ListControl::Kind::DropDownList};
    ui::Button cmdMapPort{"cmdMapPort"};
    ui::Label lblNetworkLine{"lblNetworkLine"};
    ui::TextBox txtNetworkLine{"txtNetworkLine"};
    ui::Label lblLineNote{"lblLineNote"};

  private:
    SerialDevices& devices_;
    Messages& messages_;
    std::string title_;
    const PortMap& map_;
    std::vector<SerialDeviceInfo> present_;
    std::vector<std::pair<int, std::string>> lines_;
    void listEntries();
    void showLineNote(int number);
    void mapNetworkLine(int number, const std::string& line);
};

}  // namespace korvel
