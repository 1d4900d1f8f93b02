#include "serial/qt_serial_port.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>

#include "serial/device_node.h"
#include "serial/open_failure_advice.h"

namespace korvel {

namespace {

QSerialPort::Parity toQt(SerialSettings::Parity parity) {
    switch (parity) {
        case SerialSettings::Parity::Even:
            return QSerialPort::EvenParity;
        case SerialSettings::Parity::Odd:
            return QSerialPort::OddParity;
        case SerialSettings::Parity::Mark:
            return QSerialPort::MarkParity;
        case SerialSettings::Parity::Space:
            return QSerialPort::SpaceParity;
        case SerialSettings::Parity::None:
            break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits toQt(SerialSettings::StopBits stopBits) {
    switch (stopBits) {
        case SerialSettings::StopBits::OneAndHalf:
            return QSerialPort::OneAndHalfStop;
        case SerialSettings::StopBits::Two:
            return QSerialPort::TwoStop;
        case SerialSettings::StopBits::One:
            break;
    }
    return QSerialPort::OneStop;
}

QSerialPort::FlowControl flowOf(int handshaking) {
    switch (handshaking) {
        case SerialPort::XonXoff:
            return QSerialPort::SoftwareControl;
        // Hardware flow control wins when both are asked for: the device does one at a time.
        case SerialPort::RtsCts:
        case SerialPort::RtsCtsAndXonXoff:
            return QSerialPort::HardwareControl;
        default:
            return QSerialPort::NoFlowControl;
    }
}

}  // namespace

QtSerialPort::QtSerialPort(PortMap map, QObject* parent, Clock* clock)
    : QObject(parent), SerialPort(std::move(map)), tcp_(clock ? *clock : ownClock_) {
    tcp_.onData = [this] { dataArrived(); };
    // A failure of the open line is a line that went away; one of a connect the watch made
    // only lets the next look try again.
    tcp_.onFailed = [this](const std::string& cause) {
        lineFailure_ = cause;
        deviceFailed(cause);
    };
    // A connect the watch made that outlived the watch (the port was closed or moved
    // meanwhile) is let go.
    tcp_.onConnected = [this] {
        if (!network_ && !waitingForDevice())
            tcp_.close();
    };
    port_.setReadBufferSize(bufferLimit);
    connect(&port_, &QSerialPort::readyRead, this, [this] { dataArrived(); });
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::handleError);
}

// A network line is there when the connect that the previous look started still stands.
// Looking at it while none does starts a connect in the background (the line is mutable for
// this). The port opens on a connection that has stood from one look to the next, not on
// the first that is made: a serial server that cannot open its device takes the connection
// and closes it at once (ser2net says "Device open failure"), and such a line stays away
// quietly instead of coming back and going again every second.
DeviceNodeState QtSerialPort::deviceState(const std::string& device) const {
    if (!isNetworkLine(device))
        return checkDeviceNode(device);
    auto parsed = parseNetworkAddress(device);
    if (!std::holds_alternative<NetworkAddress>(parsed))
        return DeviceNodeState::NotSerial;
    const auto& address = std::get<NetworkAddress>(parsed);
    const bool ours = tcp_.address() == address;
    if (ours && tcp_.state() == TcpLine::State::Connected)
        return DeviceNodeState::Usable;
    if (!ours || tcp_.state() == TcpLine::State::Closed)
        tcp_.connectTo(address);
    return DeviceNodeState::Missing;
}

bool QtSerialPort::deviceReplaced() const {
    if (!port_.isOpen() || openPath_.empty())
        return false;
    // A path that is gone for the moment (udev makes the new link) replaces nothing yet.
    struct stat node {};
    if (::stat(openPath_.c_str(), &node) != 0)
        return false;
    return !S_ISCHR(node.st_mode) || node.st_rdev != openDeviceNumber_;
}

// A connection a look made for a line that is no longer waited for is let go: a serial server
// serves one client at a time, and the operator who closed the port expects the line free.
void QtSerialPort::watchEnded() {
    if (!network_)
        tcp_.close();
}

QtSerialPort::~QtSerialPort() {
    closing_ = true;
    port_.close();
}

long QtSerialPort::inBufferCount() const {
    if (network_)
        return tcp_.bytesAvailable();
    return static_cast<long>(port_.bytesAvailable());
}

Failure QtSerialPort::openDevice(const std::string& device) {
    if (isNetworkLine(device))
        return openNetworkLine(device);
    std::error_code error;
    if (device.empty() || !std::filesystem::exists(device, error))
        return describe(missingDeviceText());
    if (parsedSettings().dataBits < 5)
        return describe("bad settings: the device cannot use " +
                        std::to_string(parsedSettings().dataBits) + " data bits");
    port_.setPortName(QString::fromStdString(device));
    if (!port_.open(QIODevice::ReadWrite)) {
        const auto code = port_.error();
        const std::string qtText = port_.errorString().toStdString();
        port_.clearError();
        if (code == QSerialPort::DeviceNotFoundError)
            return describe(missingDeviceText());
        if (code == QSerialPort::PermissionError) {
            if (::access(device.c_str(), R_OK | W_OK) != 0) {
                const std::string group = deviceGroup(device);
                return describe(permissionText(device, group, userListedInGroup(group)));
            }
            return describe(inUseText(deviceHolder(device)));
        }
        return describe(qtText);
    }
    if (auto failure = applySettings()) {
        closing_ = true;
        port_.close();
        closing_ = false;
        return failure;
    }
    // Without the open device's number no replacement can be told: none is looked for.
    struct stat node {};
    const bool known = ::fstat(static_cast<int>(port_.handle()), &node) == 0;
    openPath_ = known ? device : std::string();
    openDeviceNumber_ = known ? node.st_rdev : 0;
    return std::nullopt;
}

// The connect runs in the background: the port is open at once, what is written meanwhile goes
// out when the connection stands, and a refused or failed connect is a line that went away.
Failure QtSerialPort::openNetworkLine(const std::string& line) {
    auto parsed = parseNetworkAddress(line);
    if (auto* problem = std::get_if<std::string>(&parsed))
        return describe(*problem);
    const auto& address = std::get<NetworkAddress>(parsed);
    network_ = true;
    if (tcp_.state() == TcpLine::State::Closed || !(tcp_.address() == address))
        tcp_.connectTo(address);
    // The system may refuse the connect on the spot (an address nobody may connect to, an
    // interface that is not there), before the port counts as open: the loss is said from
    // the event loop, once the port is open, so that the watch takes the line over.
    if (tcp_.state() == TcpLine::State::Closed)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (network_ && tcp_.state() == TcpLine::State::Closed)
                    deviceFailed(lineFailure_);
            },
            Qt::QueuedConnection);
    return std::nullopt;
}

void QtSerialPort::closeDevice() {
    if (network_) {
        network_ = false;
        tcp_.close();
        return;
    }
    openPath_.clear();
    closing_ = true;
    port_.close();
    closing_ = false;
}

Failure QtSerialPort::applySettings() {
    if (network_)
        return std::nullopt;
    const SerialSettings& s = parsedSettings();
    if (s.dataBits < 5)
        return describe("bad settings: the device cannot use " + std::to_string(s.dataBits) +
                        " data bits");
    // Each setter may be refused by a device that cannot do it (a pseudo-terminal takes no
    // custom speed): that leaves the device as it was and the port keeps working.
    auto settle = [this](bool ok, const char* what) -> Failure {
        if (ok)
            return std::nullopt;
        const auto code = port_.error();
        const std::string qtText = port_.errorString().toStdString();
        port_.clearError();
        if (code == QSerialPort::UnsupportedOperationError || code == QSerialPort::NoError)
            return std::nullopt;
        return describe(std::string("bad settings: ") + what + ": " + qtText);
    };
    if (auto f = settle(port_.setBaudRate(static_cast<qint32>(s.baudRate)), "speed"))
        return f;
    if (auto f =
            settle(port_.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits)), "data bits"))
        return f;
    if (auto f = settle(port_.setParity(toQt(s.parity)), "parity"))
        return f;
    if (auto f = settle(port_.setStopBits(toQt(s.stopBits)), "stop bits"))
        return f;
    if (auto f = settle(port_.setFlowControl(flowOf(handshaking())), "handshaking"))
        return f;
    return std::nullopt;
}

void QtSerialPort::applyModemLines() {
    if (network_)
        return;
    // Modem lines do not exist on a pseudo-terminal; the port works without them. With
    // hardware handshaking the device drives RTS itself.
    if (!port_.setDataTerminalReady(dtrEnable()))
        port_.clearError();
    if (port_.flowControl() != QSerialPort::HardwareControl && !port_.setRequestToSend(rtsEnable()))
        port_.clearError();
}

std::string QtSerialPort::readWaiting() {
    if (network_)
        return tcp_.readAll();
    const QByteArray bytes = port_.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

Failure QtSerialPort::writeBytes(std::string_view bytes) {
    if (network_) {
        if (auto failure = tcp_.write(bytes))
            return describe(*failure);
        return std::nullopt;
    }
    if (port_.bytesToWrite() + static_cast<qint64>(bytes.size()) > bufferLimit)
        return describe("output buffer full: the device takes no more data");
    const auto written = port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size())) {
        const std::string qtText = port_.errorString().toStdString();
        port_.clearError();
        return describe("write failed: " + qtText);
    }
    // Hand the bytes to the device now rather than on the next turn of the event loop.
    port_.flush();
    return std::nullopt;
}

bool QtSerialPort::deviceAnswers() const {
    // A device that went away (unplugged, its far end closed) is hung up: it refuses even
    // the query of its line settings.
    termios settings{};
    return ::tcgetattr(static_cast<int>(port_.handle()), &settings) == 0;
}

void QtSerialPort::handleError(QSerialPort::SerialPortError error) {
    if (closing_ || !port_.isOpen())
        return;
    // A stalled line (the device takes no more for now) reports a resource or write error
    // too; the device is still there, so the port stays open and the bytes wait.
    if ((error == QSerialPort::ResourceError || error == QSerialPort::WriteError) &&
        deviceAnswers()) {
        port_.clearError();
        return;
    }
    // A vanished device reports read errors in a tight loop: close at the first one.
    if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError ||
        error == QSerialPort::WriteError) {
        const std::string qtText = port_.errorString().toStdString();
        deviceFailed(error == QSerialPort::WriteError ? "write failed: " + qtText
                                                      : "the device went away (" + qtText + ")");
    }
}

}  // namespace korvel
