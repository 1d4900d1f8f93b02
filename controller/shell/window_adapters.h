// How the secondary windows reach the main window: the meter panel sends its commands through
// frmAlpha's command line and send routine and leaves the extended mode through it; the
// serial settings dialog toggles the port through OpenCommPorts and sets the echo option, the
// check mark of "open Comm-Port" and the "Settings" panel. Made by the program (and the
// integration tests) next to frmAlpha; they only forward.
#pragma once

#include <string>

#include "meter/amplifier_commands.h"
#include "shell/properties/serial_settings_host.h"

namespace korvel::controller {

class frmAlpha;

class FrmAlphaAmplifierCommands : public AmplifierCommands {
  public:
    explicit FrmAlphaAmplifierCommands(frmAlpha& form) : form_(form) {}
    void sendCommand(const std::string& commandLine) override;
    void FabrikmodeAusschalten() override;

  private:
    frmAlpha& form_;
};

class FrmAlphaSerialSettingsHost : public SerialSettingsHost {
  public:
    explicit FrmAlphaSerialSettingsHost(frmAlpha& form) : form_(form) {}
    void OpenCommPorts() override;
    bool echoOption() const override;
    void setEchoOption(bool on) override;
    void setOpenPortChecked(bool checked) override;
    void setSettingsPanel(const std::string& text) override;

  private:
    frmAlpha& form_;
};

}  // namespace korvel::controller
