/*
 * Lists the devices present followed by the network lines the port map holds, keeping both vectors
 * so a list index can be traced back: indexes below present_.size() are devices, those after are
 * lines. refresh fills the list and the numbers and chooses a port; the button maps the chosen
 * number to the typed line or else to the chosen device, shows any problem, relists and calls
 * onMapped.
 */
#include "serial/device_chooser.h"

#include "serial/network_address.h"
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
    lblNetworkLine.setCaption("Or a line served over the network (host:port):");
    txtNetworkLine.setToolTip(
        "A serial line that a serial server (ser2net, raw tcp) serves, such as "
        "shack.example.org:3001 or [2001:db8::5]:3001");
    lblLineNote.setVisible(false);
    // Choosing a network line in the list puts it in the box; choosing a device empties it.
    lstDevices.onClick = [this] {
        if (lstDevices.listIndex() < 0)
            return;
        const auto line = static_cast<std::size_t>(lstDevices.listIndex());
        // With two devices and one line, index 2 gives 2 - 2 = 0, lines_[0]; index 1 is a device
        // and empties the box.
        txtNetworkLine.setText(line >= present_.size() && line - present_.size() < lines_.size()
                                   ? lines_[line - present_.size()].second
                                   : "");
    };
    place(0, 0, 4800);
}

// Controls are placed relative to the frame; the button takes the width left after its left edge
// at 2460 and a 120 margin.
void DeviceChooser::place(double left, double top, double width) {
    fraDevices.move(left, top, width, 3660);
    lstDevices.move(120, 300, width - 240, 1440);
    lblNetworkLine.move(120, 1830, width - 240, 260);
    txtNetworkLine.move(120, 2100, width - 240, 315);
    lblMapPort.move(120, 2580, 1300, 260);
    cboMapPort.move(1440, 2550, 900, 315);
    cmdMapPort.move(2460, 2520, width - 2580, 380);
    lblLineNote.move(120, 2960, width - 240, 620);
}

void DeviceChooser::refresh(int number, int last) {
    present_ = devices_.present();
    listEntries();
    cboMapPort.clear();
    // Item n - 1 carries n as its data, which chosenPort reads back; with last 0 the drop-down
    // stays empty and no number can be chosen.
    for (int n = 1; n <= last; ++n) {
        cboMapPort.addItem(text::decimal(n));
        cboMapPort.setItemData(n - 1, n);
    }
    choosePort(number);
}

void DeviceChooser::listEntries() {
    lstDevices.clear();
    for (const SerialDeviceInfo& device : present_) {
        const std::string why = stateText(devices_.check(device.path));
        lstDevices.addItem(deviceEntryText(device) + (why.empty() ? "" : " - " + why));
    }
    lines_ = map_.networkLines();
    for (const auto& [mapped, line] : lines_)
        lstDevices.addItem(line + "   served over the network, port " + text::decimal(mapped));
}

void DeviceChooser::choosePort(int number) {
    if (number >= 1 && number <= cboMapPort.listCount())
        cboMapPort.setListIndex(number - 1);
    showLineNote(number);
    const std::string device = map_.device(number);
    // The box holds the mapped text only for a network line, so choosing a port mapped to a device
    // empties any line typed before.
    txtNetworkLine.setText(isNetworkLine(device) ? device : "");
    for (std::size_t i = 0; i < present_.size(); ++i) {
        // The map may hold the by-id path or the system path, so both are compared.
        if (present_[i].path == device || present_[i].systemPath == device) {
            lstDevices.setListIndex(static_cast<long>(i));
            return;
        }
    }
    // With no matching device, the number's own network line is chosen at its place after the
    // devices; with neither, nothing is chosen.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].first == number) {
            lstDevices.setListIndex(static_cast<long>(present_.size() + i));
            return;
        }
    }
    lstDevices.setListIndex(-1);
}

// The speed and format boxes of the dialogs act on a device; a raw TCP line has its speed
// and format set by its server.
void DeviceChooser::showLineNote(int number) {
    const std::string device = map_.device(number);
    const bool network = isNetworkLine(device);
    lblLineNote.setCaption(network ? "Port " + text::decimal(number) + " is " + device +
                                         ", served over the network: its serial server sets "
                                         "speed, format and handshake; these boxes do not "
                                         "apply."
                                   : "");
    lblLineNote.setVisible(network);
}

int DeviceChooser::chosenPort() const {
    const long index = cboMapPort.listIndex();
    return index >= 0 ? static_cast<int>(cboMapPort.itemData(index)) : 0;
}

void DeviceChooser::cmdMapPort_Click() {
    const long index = lstDevices.listIndex();
    const int number = chosenPort();
    const std::string line = text::trim(txtNetworkLine.text());
    // A typed line wins over any device chosen in the list; with no number chosen, the line is
    // passed over and the check below refuses.
    if (!line.empty() && number >= 1) {
        mapNetworkLine(number, line);
        return;
    }
    // An index at or past present_.size() is a network line, which cannot be mapped as a device
    // path.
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
    // The mapping is kept even when this user cannot open the device; the message only tells how
    // to get access.
    if (devices_.check(device.path) == DeviceNodeState::NoPermission)
        messages_.show(permissionMessage(device.path), title_, style::exclamation);
    listEntries();
    if (onMapped)
        onMapped(number);
}

void DeviceChooser::mapNetworkLine(int number, const std::string& line) {
    auto parsed = parseNetworkAddress(line);
    if (auto* problem = std::get_if<std::string>(&parsed)) {
        messages_.show(*problem, title_, style::exclamation);
        return;
    }
    std::string problem;
    // The parsed address's text is stored rather than the typed line, so "shack:03001" is kept as
    // "shack:3001" and an IPv6 host gets its brackets.
    if (!map_.setDevice(number, std::get<NetworkAddress>(parsed).text(), &problem)) {
        messages_.show(problem, title_, style::exclamation);
        return;
    }
    listEntries();
    if (onMapped)
        onMapped(number);
}

void DeviceChooser::clear() {
    lines_.clear();
    txtNetworkLine.setText("");
    lblLineNote.setVisible(false);
    present_.clear();
    lstDevices.clear();
    cboMapPort.clear();
}

}  // namespace korvel
