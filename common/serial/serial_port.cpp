#include "serial/serial_port.h"

#include <algorithm>

#include "log/log.h"

namespace korvel {

SerialPort::SerialPort(PortMap map) : map_(std::move(map)) {}

std::string SerialPort::describe(const std::string& cause) const {
    return "Port " + std::to_string(commPort_) + " (" + device() + "): " + cause;
}

Failure SerialPort::setCommPort(int number) {
    endWatch();
    if (open_)
        return describe("Port already open");
    if (number < 1 || number > 255)
        return "Invalid port number " + std::to_string(number);
    commPort_ = number;
    return std::nullopt;
}

Failure SerialPort::setSettings(const std::string& text) {
    auto parsed = SerialSettings::parse(text);
    if (auto* refused = std::get_if<std::string>(&parsed))
        return *refused;
    const SerialSettings previous = settings_;
    const std::string previousText = settingsText_;
    settings_ = std::get<SerialSettings>(parsed);
    settingsText_ = text;
    if (open_) {
        if (auto failure = applySettings()) {
            settings_ = previous;
            settingsText_ = previousText;
            applySettings();
            return failure;
        }
    }
    return std::nullopt;
}

Failure SerialPort::setHandshaking(int mode) {
    if (mode < None || mode > RtsCtsAndXonXoff)
        return "Invalid handshaking " + std::to_string(mode) + ": must be 0, 1, 2 or 3";
    handshaking_ = mode;
    if (open_)
        return applySettings();
    return std::nullopt;
}

void SerialPort::setDtrEnable(bool on) {
    dtr_ = on;
    if (open_)
        applyModemLines();
}

void SerialPort::setRtsEnable(bool on) {
    rts_ = on;
    if (open_)
        applyModemLines();
}

Failure SerialPort::setPortOpen(bool open) {
    endWatch();
    if (open == open_)
        return open ? Failure(describe("Port already open")) : std::nullopt;
    if (!open) {
        closeDevice();
        open_ = false;
        return std::nullopt;
    }
    if (auto failure = openDevice(device()))
        return failure;
    open_ = true;
    applyModemLines();
    return std::nullopt;
}

std::string SerialPort::input() {
    if (!open_)
        return {};
    std::string bytes = readWaiting();
    if (log::enabled(log::Level::Debug))
        log::serialTraffic(device(), false, bytes);
    if (nullDiscard_)
        bytes.erase(std::remove(bytes.begin(), bytes.end(), '\0'), bytes.end());
    return bytes;
}

Failure SerialPort::output(std::string_view bytes) {
    if (!open_)
        return describe("Port not open");
    if (log::enabled(log::Level::Debug))
        log::serialTraffic(device(), true, bytes);
    return writeBytes(bytes);
}

void SerialPort::dataArrived() {
    if (open_ && onReceive)
        onReceive();
}

void SerialPort::deviceFailed(const std::string& description) {
    if (!open_)
        return;
    closeDevice();
    open_ = false;
    waitingForDevice_ = true;
    watchDevice(device());
    if (onFailure)
        onFailure(describe(description));
}

void SerialPort::deviceReturned() {
    if (!waitingForDevice_)
        return;
    endWatch();
    if (onDeviceBack)
        onDeviceBack();
}

void SerialPort::endWatch() {
    if (!waitingForDevice_)
        return;
    waitingForDevice_ = false;
    stopWatchingDevice();
}

}  // namespace korvel
