// The serial devices of the tests: a list of devices present and the state of each device
// path, set by the test; a path it was not told about is usable. Counts the checks, so a test
// can see that probing asked about nodes rather than opening ports.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "serial/serial_devices.h"

namespace korvel {

class FakeSerialDevices : public SerialDevices {
  public:
    std::vector<SerialDeviceInfo> present() const override { return devices; }
    DeviceNodeState check(const std::string& path) const override {
        ++checks;
        const auto found = nodes.find(path);
        return found != nodes.end() ? found->second : others;
    }

    std::vector<SerialDeviceInfo> devices;
    std::map<std::string, DeviceNodeState> nodes;
    DeviceNodeState others = DeviceNodeState::Usable;
    mutable int checks = 0;
};

}  // namespace korvel
