#include "serial/device_chooser.h"

#include "serial/port_probe.h"
#include "text/basic_text.h"

namespace korvel {

DeviceChooser::DeviceChooser(SerialDevices& devices, Messages& messages, std::string title,
                             const PortMap& map)
    : devices_(devices), messages_(messages), title_(std::move(title)), map_(map) {
    fraDevices.setCaption("Serial devices present");
    lblMapPort.setCaption("Port number:");
    cmdMapPort.setCaption("Use for this port");
    cmdMapPort.setGraphical(false);
    cboMapPort.onClick = [this] { choosePort(chosenPort()); };
    cmdMapPort.onClick = [this] { cmdMapPort_Click(); };
    place(0, 0, 4800);
}

void DeviceChooser::place(double left, double top, double width) {
    fraDevices.move(left, top, width, 2400);
    lstDevices.move(120, 300, width - 240, 1440);
    lblMapPort.move(120, 1920, 1300, 260);
    cboMapPort.move(1440, 1890, 900, 315);
    cmdMapPort.move(2460, 1860, width - 2580, 380);
}

void DeviceChooser::refresh(int number, int last) {
    present_ = devices_.present();
    lstDevices.clear();
    for (const SerialDeviceInfo& device : present_) {
        const std::string why = stateText(devices_.check(device.path));
        lstDevices.addItem(deviceEntryText(device) + (why.empty() ? "" : " - " + why));
    }
    cboMapPort.clear();
    for (int n = 1; n <= last; ++n) {
        cboMapPort.addItem(text::decimal(n));
        cboMapPort.setItemData(n - 1, n);
    }
    choosePort(number);
}

void DeviceChooser::choosePort(int number) {
    if (number >= 1 && number <= cboMapPort.listCount())
        cboMapPort.setListIndex(number - 1);
    const std::string device = map_.device(number);
    for (std::size_t i = 0; i < present_.size(); ++i) {
        if (present_[i].path == device || present_[i].systemPath == device) {
            lstDevices.setListIndex(static_cast<long>(i));
            return;
        }
    }
    lstDevices.setListIndex(-1);
}

int DeviceChooser::chosenPort() const {
    const long index = cboMapPort.listIndex();
    return index >= 0 ? static_cast<int>(cboMapPort.itemData(index)) : 0;
}

void DeviceChooser::cmdMapPort_Click() {
    const long index = lstDevices.listIndex();
    const int number = chosenPort();
    if (index < 0 || index >= static_cast<long>(present_.size()) || number < 1) {
        messages_.show("Choose a device and a port number first.", title_, style::exclamation);
        return;
    }
    const SerialDeviceInfo& device = present_[static_cast<std::size_t>(index)];
    std::string problem;
    if (!map_.setDevice(number, device.path, &problem)) {
        messages_.show(problem, title_, style::exclamation);
        return;
    }
    if (devices_.check(device.path) == DeviceNodeState::NoPermission)
        messages_.show(permissionMessage(device.path), title_, style::exclamation);
    if (onMapped)
        onMapped(number);
}

void DeviceChooser::clear() {
    present_.clear();
    lstDevices.clear();
    cboMapPort.clear();
}

}  // namespace korvel
