// Port numbers to devices: ports.ini in the configuration folder ([Ports], n=/dev/...) maps
// a number to any device path; an unmapped number n is /dev/ttyS<n-1>.
#pragma once

#include <string>

namespace korvel {

class PortMap {
  public:
    // `file` empty: ports.ini in the configuration folder.
    explicit PortMap(std::string file = {});
    // The device of port `number` (numbers below 1 give an empty path).
    std::string device(int number) const;

  private:
    std::string file_;
};

}  // namespace korvel
