// The serial port of the tests: records every write, lets a test inject arrivals, open
// failures, a broken line, what the device path shows while the device is away and a device
// replaced under its path, and remembers the device of the last open.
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
    // Every open fails with this cause until clearOpenFailures().
    void failOpens(std::string cause) { openFailure_ = std::move(cause); }
    void clearOpenFailures() { openFailure_.reset(); }
    // The device goes away while open; its path shows nothing until deviceBack().
    void breakLine(const std::string& cause = "device went away") {
        node = DeviceNodeState::Missing;
        deviceFailed(cause);
    }
    // The device that went away is there again (the port's watch finds it on its next look).
    void deviceBack() { node = DeviceNodeState::Usable; }
    // The path now leads to another device while the old one stays open.
    void replaceDevice() { replaced_ = true; }

    // What the device path shows; an open fails while it is not Usable.
    DeviceNodeState node = DeviceNodeState::Usable;
    // How often the node was looked at.
    int looks() const { return looks_; }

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
    DeviceNodeState deviceState(const std::string&) const override {
        ++looks_;
        return node;
    }
    bool deviceReplaced() const override { return replaced_; }

  private:
    std::string waiting_;
    std::vector<std::string> writes_;
    std::optional<std::string> nextOpenFailure_;
    std::optional<std::string> openFailure_;
    bool replaced_ = false;
    mutable int looks_ = 0;
    int openCount_ = 0;
    std::string lastDevice_;
};

}  // namespace korvel
