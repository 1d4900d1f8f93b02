// Port numbers to devices: ports.ini in the configuration folder ([Ports], n=/dev/...) maps
// a number to any device path; an unmapped number n is /dev/ttyS<n-1>. The port dialogs write
// a number's device here; every other line of the file is kept.
#pragma once

#include <string>

namespace korvel {

class PortMap {
  public:
    // `file` empty: ports.ini in the configuration folder.
    explicit PortMap(std::string file = {});
    // The device of port `number` (numbers below 1 give an empty path).
    std::string device(int number) const;
    // Maps port `number` (1 or more) to `device`; false, with the file as it was, when the
    // number is out of range or the file cannot be written (`problem` then says why).
    bool setDevice(int number, const std::string& device, std::string* problem = nullptr) const;
    const std::string& file() const { return file_; }

  private:
    std::string file_;
};

}  // namespace korvel
