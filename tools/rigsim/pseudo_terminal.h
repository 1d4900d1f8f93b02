// The simulator's end of a pseudo-terminal: the master side it reads and writes, and the
// device path (with an optional symbolic link) that a program opens as its serial port. The
// simulator keeps the device side open in raw mode itself, so nothing is echoed back and the
// line stays usable while the program closes and reopens its port.
#pragma once

#include <string>

namespace rigsim {

class PseudoTerminal {
  public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Creates the pair and, when `link` is not empty, a symbolic link to the device (an
    // existing link of that name is replaced; any other file there is an error). The error
    // text when it fails.
    std::string open(const std::string& link);
    int masterFd() const { return master_; }
    const std::string& devicePath() const { return device_; }
    // The link if one was made, else the device.
    const std::string& path() const { return link_.empty() ? device_ : link_; }

  private:
    int master_ = -1;
    int keeper_ = -1;
    std::string device_;
    std::string link_;
};

}  // namespace rigsim
