// A serial port with the semantics of the platform's serial-port control: a port number that
// maps to a device, a settings string validated when set, handshaking, DTR, RTS, NUL
// discarding, opening and closing as a property, bytes waiting, input, output and a receive
// notification for every arrival of data. Failures come back as descriptions naming the
// cause (no such device, in use, permission denied, bad settings), never as exceptions.
// A device that goes away is watched here, for every backend alike: the port looks at the
// device path after 1 s, then at growing spacings up to 5 s, and opens it again as soon as
// the backend says it is there and usable, until an open succeeds or the operator closes or
// moves the port. An open port whose path comes to lead to another device (a link replaced
// by udev or by hand) leaves the old device for the new one. The watch runs on the clock
// given with watchOn (the windows that own a port give theirs).
// The programs use the Qt backend; tests use the fake, which records writes and injects
// arrivals and failures.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "serial/network_address.h"
#include "serial/port_map.h"
#include "serial/serial_devices.h"
#include "serial/serial_settings.h"

namespace korvel {

class Clock;
class Timer;

// No value: the operation succeeded; a value: the description of the failure.
using Failure = std::optional<std::string>;

class SerialPort {
  public:
    enum Handshaking { None = 0, XonXoff = 1, RtsCts = 2, RtsCtsAndXonXoff = 3 };

    explicit SerialPort(PortMap map = PortMap());
    virtual ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    int commPort() const { return commPort_; }
    // Refused while the port is open and for numbers below 1 or above 255.
    Failure setCommPort(int number);
    // The device the current port number maps to.
    std::string device() const { return map_.device(commPort_); }
    // Whether the current port number maps to a line served over the network (host:port),
    // and the word the programs' texts use for what the port is: "connection" or "device".
    bool networkLine() const { return isNetworkLine(device()); }
    std::string lineWord() const { return networkLine() ? "connection" : "device"; }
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
    // refuses it ("Port already open" / nothing to do for a close). Closing ends the watch of
    // a device that went away; an open that fails while the device is watched leaves the
    // watch going (the device may still be settling).
    Failure setPortOpen(bool open);

    // Bytes waiting to be read.
    virtual long inBufferCount() const = 0;
    // Takes every byte waiting (one character per byte), NULs dropped when discarding.
    std::string input();
    // Writes the bytes in one write; refused when the port is closed.
    Failure output(std::string_view bytes);

    // The clock the device watch runs on; nullptr stops watching (the owner of the clock
    // takes it back before the clock goes).
    void watchOn(Clock* clock);

    // Spacing of the looks at a device that went away: the first after 1 s, each next one a
    // second longer, at most 5 s; a change in what the path shows starts again at 1 s. An
    // open port looks at its path once a second for a replaced device.
    static constexpr int firstLookMs = 1000;
    static constexpr int lookStepMs = 1000;
    static constexpr int longestLookMs = 5000;
    static constexpr int openLookMs = 1000;

    // Raised once for every arrival of data while the port is open.
    std::function<void()> onReceive;
    // Raised when an open port fails (the device went away, or its path now leads to another
    // device); the port is closed by then and watches the device path.
    std::function<void(const std::string&)> onFailure;
    // Raised while watching when what stands in the way of the reopen changes (the node is
    // there but may not be opened, refuses the open, is not a serial device, is gone again):
    // once for each new cause, never once per look. `present` tells whether a device node
    // stands at the path.
    std::function<void(const std::string& description, bool present)> onStillAway;
    // Raised when the watched device has been opened again, with the same settings: the
    // program does what follows an open of its own (a greeting, polling).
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

    // Backend: whether `device` is there and usable now, without opening it.
    virtual DeviceNodeState deviceState(const std::string& device) const = 0;
    // Backend: whether the device path now leads to a device other than the open one.
    virtual bool deviceReplaced() const { return false; }
    // Backend: the watch has ended (the device is open again, or the port was closed or
    // moved by hand); whatever the looks held for it may go.
    virtual void watchEnded() {}

    // For backends: data arrived / the device failed.
    void dataArrived();
    void deviceFailed(const std::string& description);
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

    // The watch: while waiting, the looks at a device that went away; while open, the looks
    // for a replaced device.
    bool waitingForDevice_ = false;
    std::unique_ptr<Timer> look_;
    int lookSpacingMs_ = firstLookMs;
    // The cause last said while waiting, so that each is said once.
    std::string lastCause_;
    void lookAtDevice();
    void lookAgainIn(int ms);
    void afterOpen();
    void endWatch();
    void closeForNewDevice();
};

}  // namespace korvel
