// Port numbers to devices: ports.ini in the configuration folder ([Ports], n=/dev/...) maps
// a number to any device path, or to host:port for a line served over the network (see
// network_address.h); an unmapped number n is /dev/ttyS<n-1>. The port dialogs write a
// number's device or line here; every other line of the file is kept.
#pragma once

#include <string>
#include <utility>
#include <vector>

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

    // The largest port number a port takes.
    static constexpr int lastNumber = 255;
    // The numbers mapped to network lines, in number order, each with its line as written.
    std::vector<std::pair<int, std::string>> networkLines() const;

  private:
    std::string file_;
};

}  // namespace korvel
