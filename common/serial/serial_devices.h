// The serial devices of this machine as the port dialogs see them, found without opening any
// device: the devices present, for the operator to choose from, and what a device path is
// (usable, missing, not a serial device, not open to this user), read from the device node
// alone. Opening a serial device raises its DTR and RTS lines, which key transmitters and
// reset other equipment, so nothing here opens one. The programs use QtSerialDevices; tests
// use FakeSerialDevices. Called by the port dialogs' probe and device list.
#pragma once

#include <string>
#include <vector>

namespace korvel {

struct SerialDeviceInfo {
    // The name to store: the /dev/serial/by-id link where there is one (it survives
    // re-plugging and reboots), else the device itself.
    std::string path;
    // The device node the path stands for, such as /dev/ttyUSB0.
    std::string systemPath;
    std::string description;
    std::string manufacturer;
    std::string serialNumber;
};

enum class DeviceNodeState {
    Usable,        // a character device (or a link to one) this user may read and write
    Missing,       // no such node, or a serial port with no hardware behind it
    NotSerial,     // something else: a regular file, a folder, a block device
    NoPermission,  // the node is there but this user may not open it
};

class SerialDevices {
  public:
    virtual ~SerialDevices() = default;
    // The serial devices present, the by-id names first.
    virtual std::vector<SerialDeviceInfo> present() const = 0;
    // What the node at `path` is; never opens it and never waits on the device.
    virtual DeviceNodeState check(const std::string& path) const = 0;
};

}  // namespace korvel
