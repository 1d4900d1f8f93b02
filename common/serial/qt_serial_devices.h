// The serial devices of the running programs: the list comes from QSerialPortInfo (with the
// /dev/serial/by-id name of each device where udev made one), the state of a path from its
// device node (device_node.h). Made by each program's start-up and handed to its port dialog.
#pragma once

#include <string>

#include "serial/serial_devices.h"

namespace korvel {

class QtSerialDevices : public SerialDevices {
  public:
    // `root` is "/" except in tests: where /dev/serial/by-id and /sys are looked for.
    explicit QtSerialDevices(std::string root = "/") : root_(std::move(root)) {}
    std::vector<SerialDeviceInfo> present() const override;
    DeviceNodeState check(const std::string& path) const override;

  private:
    std::string root_;
};

}  // namespace korvel
