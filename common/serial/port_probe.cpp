/*
 * Builds the numbered port list for the dialogs and the texts they show. For each number the map
 * gives the device, and a network line counts as Usable without any connect. It carries a problem
 * when its address does not parse. Any other device takes its state from the SerialDevices node
 * check, so no device is opened.
 */
#include "serial/port_probe.h"

#include "serial/network_address.h"
#include "text/basic_text.h"

namespace korvel {

std::vector<ProbedPort> probePorts(const PortMap& map, const SerialDevices& devices, int last) {
    std::vector<ProbedPort> ports;
    for (int n = 1; n <= last; ++n) {
        ProbedPort port;
        port.number = n;
        port.device = map.device(n);
        if (isNetworkLine(port.device)) {
            port.state = DeviceNodeState::Usable;
            // The string side of the parse result is the reason it failed, so any such line gets
            // the fixed problem text.
            if (std::holds_alternative<std::string>(parseNetworkAddress(port.device)))
                port.problem = "not a host:port network line";
        } else {
            port.state = devices.check(port.device);
        }
        ports.push_back(std::move(port));
    }
    return ports;
}

std::string ProbedPort::why() const {
    // A problem, which only network lines get, comes before the state text.
    return problem.empty() ? stateText(state) : problem;
}

std::string portEntryText(int number, const std::string& device) {
    // Number 3 with /dev/ttyUSB0 gives "3   /dev/ttyUSB0".
    return text::decimal(number) + "   " + device;
}

std::string stateText(DeviceNodeState state) {
    switch (state) {
        case DeviceNodeState::Usable:
            return {};
        case DeviceNodeState::Missing:
            return "not present";
        case DeviceNodeState::NotSerial:
            return "not a serial device";
        case DeviceNodeState::NoPermission:
            return "no permission (group dialout)";
    }
    // Reached only for a value outside the listed states.
    return {};
}

std::string deviceEntryText(const SerialDeviceInfo& device) {
    std::string entry = device.path;
    std::string about;
    for (const std::string* part :
         {&device.description, &device.manufacturer, &device.serialNumber}) {
        // Empty parts are skipped, so no stray commas appear.
        if (!part->empty())
            about += (about.empty() ? "" : ", ") + *part;
    }
    if (device.path != device.systemPath && !device.systemPath.empty())
        entry += " (" + device.systemPath + ")";
    return about.empty() ? entry : entry + "   " + about;
}

std::string permissionMessage(const std::string& device) {
    return "You may not open " + device +
           ": serial devices belong to the group dialout. Add your user to it (sudo adduser "
           "$USER dialout), then log out and in again.";
}

std::string openFailureMessage(const std::string& failure, const std::string& device,
                               const SerialDevices& devices) {
    // The port's own description may already say what to do (it names the group then).
    const bool advised = failure.find("adduser") != std::string::npos ||
                         failure.find("log out and in") != std::string::npos;
    // The node is checked again when the open fails. A failure on a node this user may open comes
    // back unchanged.
    if (devices.check(device) == DeviceNodeState::NoPermission && !advised)
        return failure + "\n\n" + permissionMessage(device);
    return failure;
}

}  // namespace korvel
