// The serial port of the running programs: a device on QSerialPort, or a line served over
// the network (a port mapped to host:port) on TcpLine, chosen at each open. Settings that a
// device cannot take (modem lines and some speeds on a pseudo-terminal) are skipped rather
// than failing the open, and a network line takes none (its server sets them). A device that
// goes away closes the port at the first error and reports it once, for the port's watch to
// open it again; so does a network connection that is refused, times out or drops. A device
// is there when its node is a character device this user may read and write (the port
// dialogs' check), a network line when a connect the watch started stands; an open device is
// replaced when its path now leads to another device number.
#pragma once

#include <QObject>
#include <QSerialPort>
#include <string>

#include "clock/qt_clock.h"
#include "serial/serial_port.h"
#include "serial/tcp_line.h"

namespace korvel {

class QtSerialPort : public QObject, public SerialPort {
    Q_OBJECT
  public:
    // `clock` times the connects of network lines; without one the port keeps its own.
    explicit QtSerialPort(PortMap map = PortMap(), QObject* parent = nullptr,
                          Clock* clock = nullptr);
    ~QtSerialPort() override;

    long inBufferCount() const override;

    // Bytes held on either side at most: what arrives while the program does not read waits
    // in the device until it does, and a write that would hold more than this (a stalled
    // line) is refused, so a line that never drains cannot fill the memory.
    static constexpr long bufferLimit = 64 * 1024;

  protected:
    Failure openDevice(const std::string& device) override;
    void closeDevice() override;
    Failure applySettings() override;
    void applyModemLines() override;
    std::string readWaiting() override;
    Failure writeBytes(std::string_view bytes) override;

    DeviceNodeState deviceState(const std::string& device) const override;
    bool deviceReplaced() const override;
    void watchEnded() override;

  private:
    void handleError(QSerialPort::SerialPortError error);
    bool deviceAnswers() const;
    Failure openNetworkLine(const std::string& line);
    QSerialPort port_;
    bool closing_ = false;
    // The path and device number of the open device.
    std::string openPath_;
    unsigned long long openDeviceNumber_ = 0;
    // A port mapped to host:port is a TCP line; `network_` while it is the open one. While the
    // port waits for the line, the watch's looks connect on it.
    QtClock ownClock_;
    mutable TcpLine tcp_;
    bool network_ = false;
    // What ended the line's last connection or attempt.
    std::string lineFailure_;
};

}  // namespace korvel
