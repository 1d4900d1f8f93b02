#include "serial/serial_port.h"

#include <algorithm>

#include "clock/timer.h"
#include "log/log.h"

namespace korvel {

namespace {

// What stands in the way of a reopen when the node alone tells it.
std::string nodeCause(DeviceNodeState state) {
    switch (state) {
        case DeviceNodeState::Missing:
            return "no device at the path";
        case DeviceNodeState::NotSerial:
            return "not a serial device";
        case DeviceNodeState::NoPermission:
            return "permission denied";
        case DeviceNodeState::Usable:
            break;
    }
    return {};
}

}  // namespace

SerialPort::SerialPort(PortMap map) : map_(std::move(map)) {}

SerialPort::~SerialPort() = default;

void SerialPort::watchOn(Clock* clock) {
    look_.reset();
    if (!clock)
        return;
    look_ = std::make_unique<Timer>(*clock, firstLookMs, [this] { lookAtDevice(); });
    if (waitingForDevice_)
        lookAgainIn(lookSpacingMs_);
    else if (open_)
        lookAgainIn(openLookMs);
}

std::string SerialPort::describe(const std::string& cause) const {
    // ports.ini may hold any text for a port: a path too long to read is shown by its
    // beginning, so that the status bar, the log and a message stay readable.
    constexpr std::size_t longestShown = 80;
    std::string shown = device();
    if (shown.size() > longestShown)
        shown = shown.substr(0, longestShown) + "...";
    return "Port " + std::to_string(commPort_) + " (" + shown + "): " + cause;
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
    if (!open)
        endWatch();
    if (open == open_)
        return open ? Failure(describe("Port already open")) : std::nullopt;
    if (!open) {
        closeDevice();
        open_ = false;
        if (look_)
            look_->setEnabled(false);
        return std::nullopt;
    }
    if (auto failure = openDevice(device()))
        return failure;
    afterOpen();
    return std::nullopt;
}

void SerialPort::afterOpen() {
    endWatch();
    open_ = true;
    applyModemLines();
    lookAgainIn(openLookMs);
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
    lookSpacingMs_ = firstLookMs;
    // What was just said covers an empty path: only a new cause is said again.
    lastCause_ = describe(nodeCause(DeviceNodeState::Missing));
    lookAgainIn(lookSpacingMs_);
    if (onFailure)
        onFailure(describe(description));
}

void SerialPort::lookAgainIn(int ms) {
    if (!look_)
        return;
    look_->setInterval(ms);
    look_->setEnabled(true);
}

void SerialPort::lookAtDevice() {
    if (open_) {
        if (deviceReplaced())
            closeForNewDevice();
        return;
    }
    if (!waitingForDevice_) {
        look_->setEnabled(false);
        return;
    }
    const DeviceNodeState state = deviceState(device());
    std::string cause;
    if (state == DeviceNodeState::Usable) {
        const Failure failure = openDevice(device());
        if (!failure) {
            afterOpen();
            if (onDeviceBack)
                onDeviceBack();
            return;
        }
        cause = *failure;
    } else {
        cause = describe(nodeCause(state));
    }
    if (cause == lastCause_) {
        lookSpacingMs_ = std::min(lookSpacingMs_ + lookStepMs, longestLookMs);
    } else {
        lastCause_ = cause;
        lookSpacingMs_ = firstLookMs;
        if (onStillAway)
            onStillAway(cause, state != DeviceNodeState::Missing);
    }
    // The report may have closed or moved the port by hand, which ends the watch.
    if (waitingForDevice_)
        lookAgainIn(lookSpacingMs_);
}

// The path leads to another device than the one held open: the old one is let go, as a
// device that went away, and the new one is opened at once when it can be.
void SerialPort::closeForNewDevice() {
    deviceFailed("the device path now leads to another device");
    if (waitingForDevice_ && look_)
        lookAtDevice();
}

void SerialPort::endWatch() {
    if (!waitingForDevice_)
        return;
    waitingForDevice_ = false;
    lastCause_.clear();
    if (look_)
        look_->setEnabled(false);
    watchEnded();
}

}  // namespace korvel
