// The serial devices present on this machine, for the set-up window's port list: the stable
// names in /dev/serial/by-id first (they survive re-plugging), then every serial device the
// kernel reports with a driver (ttyUSB, ttyACM, ttyS ...). `root` is "/" except in tests.
#pragma once

#include <string>
#include <vector>

namespace korvel::omnibridge {

std::vector<std::string> serialDevices(const std::string& root = "/");

}  // namespace korvel::omnibridge
