// The serial port of the running programs, on QSerialPort. Settings that a device cannot
// take (modem lines and some speeds on a pseudo-terminal) are skipped rather than failing the
// open; a device that goes away closes the port at the first error and reports it once, for
// the port's watch to open it again. A device is there when its node is a character device
// this user may read and write (the port dialogs' check); an open device is replaced when
// its path now leads to another device number.
#pragma once

#include <QObject>
#include <QSerialPort>
#include <string>

#include "serial/serial_port.h"

namespace korvel {

class QtSerialPort : public QObject, public SerialPort {
    Q_OBJECT
  public:
    explicit QtSerialPort(PortMap map = PortMap(), QObject* parent = nullptr);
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

  private:
    void handleError(QSerialPort::SerialPortError error);
    bool deviceAnswers() const;
    QSerialPort port_;
    bool closing_ = false;
    // The path and device number of the open device.
    std::string openPath_;
    unsigned long long openDeviceNumber_ = 0;
};

}  // namespace korvel
