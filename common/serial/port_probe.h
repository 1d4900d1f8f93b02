// Which numbered ports the port dialogs offer: for each number the device the port map gives
// it and what that device node is, found without opening any device (an open raises DTR and
// RTS, which key transmitters and reset other equipment of the station). Also the texts the
// dialogs show for a port and a device, and the message for a device this user may not open.
// Used by Korvel's serial settings dialog, Dovrel's port dialog and the device chooser.
#pragma once

#include <string>
#include <vector>

#include "serial/port_map.h"
#include "serial/serial_devices.h"
#include "serial/serial_port.h"

namespace korvel {

struct ProbedPort {
    int number = 0;
    std::string device;
    DeviceNodeState state = DeviceNodeState::Missing;
    // A line served over the network (host:port) is offered without a connect, as connecting
    // to a serial server opens the device at the far end; `problem` says why a mistyped one
    // is not offered.
    std::string problem;
    bool usable() const { return state == DeviceNodeState::Usable && problem.empty(); }
    // Why the port cannot be used, in a few words; empty for a usable one.
    std::string why() const;
};

// Ports 1 to `last` in order, each with its device (or network line) and that one's state.
std::vector<ProbedPort> probePorts(const PortMap& map, const SerialDevices& devices, int last);

// "n   device": the number with the device it stands for.
std::string portEntryText(int number, const std::string& device);
// Why a device cannot serve as a port, in a few words; empty for a usable one.
std::string stateText(DeviceNodeState state);
// A device of the list: its name, then what the system says of it (description, maker,
// serial number) where it says anything.
std::string deviceEntryText(const SerialDeviceInfo& device);

// The message for a device this user may not open: it names the device and the group that
// may.
std::string permissionMessage(const std::string& device);
// The message for a failed open of `device`: the permission message when its node says this
// user may not open it, else the port's own description.
std::string openFailureMessage(const std::string& failure, const std::string& device,
                               const SerialDevices& devices);

}  // namespace korvel
