// What the serial settings dialog needs of the main window beyond its port object: the port
// toggle (with the main window's menus, status bar and timers), the echo option, the check
// mark of "open Comm-Port" and the "Settings" panel of the status bar. The main window's
// adapter provides it; tests use RecordingSerialSettingsHost.
#pragma once

#include <string>

#include "serial/serial_port.h"

namespace korvel::controller {

class SerialSettingsHost {
  public:
    virtual ~SerialSettingsHost() = default;
    virtual void OpenCommPorts() = 0;
    virtual bool echoOption() const = 0;
    virtual void setEchoOption(bool on) = 0;
    virtual void setOpenPortChecked(bool checked) = 0;
    virtual void setSettingsPanel(const std::string& text) = 0;
};

// Toggles the given port as the main window would (errors only counted) and records the rest.
class RecordingSerialSettingsHost : public SerialSettingsHost {
  public:
    explicit RecordingSerialSettingsHost(SerialPort& port) : port_(port) {}
    void OpenCommPorts() override {
        ++toggles;
        if (port_.setPortOpen(!port_.portOpen()))
            ++toggleFailures;
    }
    bool echoOption() const override { return echo; }
    void setEchoOption(bool on) override { echo = on; }
    void setOpenPortChecked(bool checked) override { openPortChecked = checked; }
    void setSettingsPanel(const std::string& text) override { settingsPanel = text; }

    bool echo = false;
    bool openPortChecked = false;
    std::string settingsPanel;
    int toggles = 0;
    int toggleFailures = 0;

  private:
    SerialPort& port_;
};

}  // namespace korvel::controller
