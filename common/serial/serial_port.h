// A serial port with the semantics of the platform's serial-port control: a port number that
// maps to a device, a settings string validated when set, handshaking, DTR, RTS, NUL
// discarding, opening and closing as a property, bytes waiting, input, output and a receive
// notification for every arrival of data. Failures come back as descriptions naming the
// cause (no such device, in use, permission denied, bad settings), never as exceptions.
// The programs use the Qt backend; tests use the fake, which records writes and injects
// arrivals and failures.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "serial/network_address.h"
#include "serial/port_map.h"
#include "serial/serial_settings.h"

namespace korvel {

// No value: the operation succeeded; a value: the description of the failure.
using Failure = std::optional<std::string>;

class SerialPort {
  public:
    enum Handshaking { None = 0, XonXoff = 1, RtsCts = 2, RtsCtsAndXonXoff = 3 };

    explicit SerialPort(PortMap map = PortMap());
    virtual ~SerialPort() = default;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    int commPort() const { return commPort_; }
    // Refused while the port is open and for numbers below 1 or above 255.
    Failure setCommPort(int number);
    // The device the current port number maps to.
    std::string device() const { return map_.device(commPort_); }
    // Whether the current port number maps to a line served over the network (host:port).
    bool networkLine() const { return isNetworkLine(device()); }
    const PortMap& portMap() const { return map_; }

    const std::string& settings() const { return settingsText_; }
    // Validated; on an open port the new settings take effect at once.
    Failure setSettings(const std::string& text);
    const SerialSettings& parsedSettings() const { return settings_; }

    int handshaking() const { return handshaking_; }
    Failure setHandshaking(int mode);
    bool dtrEnable() const { return dtr_; }
    void setDtrEnable(bool on);
    bool rtsEnable() const { return rts_; }
    void setRtsEnable(bool on);
    bool nullDiscard() const { return nullDiscard_; }
    void setNullDiscard(bool on) { nullDiscard_ = on; }

    bool portOpen() const { return open_; }
    // Opens or closes; closing a closed port or opening an open one is refused as the control
    // refuses it ("Port already open" / nothing to do for a close).
    Failure setPortOpen(bool open);

    // Bytes waiting to be read.
    virtual long inBufferCount() const = 0;
    // Takes every byte waiting (one character per byte), NULs dropped when discarding.
    std::string input();
    // Writes the bytes in one write; refused when the port is closed.
    Failure output(std::string_view bytes);

    // Raised once for every arrival of data while the port is open.
    std::function<void()> onReceive;
    // Raised when an open port fails (the device went away); the port is closed by then, and
    // the port watches the same device path until it is there again.
    std::function<void(const std::string&)> onFailure;
    // Raised when the device of a port that failed is there again; the port is still closed,
    // with the same settings, for the program to open through its own open routine (so what
    // follows an open, a greeting or polling, follows here too). Opening, closing or moving
    // the port by hand ends the watch: a port the operator closed stays closed.
    std::function<void()> onDeviceBack;
    bool waitingForDevice() const { return waitingForDevice_; }

  protected:
    // Backend operations. openDevice applies every setting; the others act on an open device.
    virtual Failure openDevice(const std::string& device) = 0;
    virtual void closeDevice() = 0;
    virtual Failure applySettings() = 0;
    virtual void applyModemLines() = 0;
    virtual std::string readWaiting() = 0;
    virtual Failure writeBytes(std::string_view bytes) = 0;

    // Backend: watch `device` until it is there again (then call deviceReturned()); stop.
    virtual void watchDevice(const std::string& device) { (void)device; }
    virtual void stopWatchingDevice() {}

    // For backends: data arrived / the device failed / the watched device is there again.
    void dataArrived();
    void deviceFailed(const std::string& description);
    void deviceReturned();
    std::string describe(const std::string& cause) const;

  private:
    PortMap map_;
    int commPort_ = 1;
    std::string settingsText_ = "9600,n,8,1";
    SerialSettings settings_;
    int handshaking_ = None;
    bool dtr_ = false;
    bool rts_ = false;
    bool nullDiscard_ = false;
    bool open_ = false;
    bool waitingForDevice_ = false;
    void endWatch();
};

}  // namespace korvel
