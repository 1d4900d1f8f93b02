// What a serial device path is, from its node alone: stat and access on the path (a link is
// followed) and, for a port of the kernel's serial core, the port type in sysfs (a ttyS node
// whose type is 0 has no hardware behind it). The device itself is never opened, so probing
// neither waits on it nor moves its modem lines. Used by QtSerialDevices; `sysRoot` is "/sys"
// except in tests.
#pragma once

#include <string>

#include "serial/serial_devices.h"

namespace korvel {

DeviceNodeState checkDeviceNode(const std::string& path, const std::string& sysRoot = "/sys");

}  // namespace korvel
