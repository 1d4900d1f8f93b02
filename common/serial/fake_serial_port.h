// The serial port of the tests: records every write, lets a test inject arrivals, open
// failures and a broken line, and remembers the settings in force at the last open.
#pragma once

#include <string>
#include <vector>

#include "serial/serial_port.h"

namespace korvel {

class FakeSerialPort : public SerialPort {
  public:
    using SerialPort::SerialPort;

    long inBufferCount() const override { return static_cast<long>(waiting_.size()); }

    // Data arrives from the far end (ignored while closed, as a closed port hears nothing).
    void arrive(std::string_view bytes);
    // The next open fails with this cause.
    void failNextOpen(std::string cause) { nextOpenFailure_ = std::move(cause); }
    // The device goes away while open.
    void breakLine(const std::string& cause = "device went away") { deviceFailed(cause); }
    // The device that went away is there again.
    void deviceBack() { deviceReturned(); }

    const std::vector<std::string>& writes() const { return writes_; }
    std::string written() const;
    void clearWrites() { writes_.clear(); }
    int openCount() const { return openCount_; }
    const std::string& lastDevice() const { return lastDevice_; }

  protected:
    Failure openDevice(const std::string& device) override;
    void closeDevice() override { waiting_.clear(); }
    Failure applySettings() override { return std::nullopt; }
    void applyModemLines() override {}
    std::string readWaiting() override;
    Failure writeBytes(std::string_view bytes) override;

  private:
    std::string waiting_;
    std::vector<std::string> writes_;
    std::optional<std::string> nextOpenFailure_;
    int openCount_ = 0;
    std::string lastDevice_;
};

}  // namespace korvel
