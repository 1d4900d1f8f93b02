/*
 * Backs the fake port's hooks: arrivals queue in a buffer that reads drain, each write is kept as
 * its own entry, and opens fail with the scripted causes.
 */
#include "serial/fake_serial_port.h"

namespace korvel {

void FakeSerialPort::arrive(std::string_view bytes) {
    if (!portOpen())
        return;
    waiting_.append(bytes);
    dataArrived();
}

std::string FakeSerialPort::written() const {
    std::string all;
    for (const auto& write : writes_)
        all += write;
    return all;
}

// A one-shot failure wins over a standing one, which wins over a missing node. The device is
// remembered even when the open fails.
Failure FakeSerialPort::openDevice(const std::string& device) {
    lastDevice_ = device;
    if (nextOpenFailure_) {
        auto cause = std::move(*nextOpenFailure_);
        nextOpenFailure_.reset();
        return describe(cause);
    }
    if (openFailure_)
        return describe(*openFailure_);
    if (node != DeviceNodeState::Usable)
        return describe("no such device");
    ++openCount_;
    replaced_ = false;
    return std::nullopt;
}

std::string FakeSerialPort::readWaiting() {
    std::string bytes;
    bytes.swap(waiting_);
    return bytes;
}

Failure FakeSerialPort::writeBytes(std::string_view bytes) {
    writes_.emplace_back(bytes);
    return std::nullopt;
}

}  // namespace korvel
