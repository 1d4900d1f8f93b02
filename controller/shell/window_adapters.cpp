/*
 * Forwards each call from the meter panel and the serial settings dialog straight to frmAlpha's
 * members; the adapters hold only a reference to the form and keep no state.
 */
#include "shell/window_adapters.h"

#include "shell/frm_alpha.h"

namespace korvel::controller {

// The command goes into the command line first, so the send routine sends this text exactly as it
// would send one typed there.
void FrmAlphaAmplifierCommands::sendCommand(const std::string& commandLine) {
    form_.Text2.setText(commandLine);
    form_.taste();
}

void FrmAlphaAmplifierCommands::FabrikmodeAusschalten() {
    form_.FabrikmodeAusschalten();
}

void FrmAlphaSerialSettingsHost::OpenCommPorts() {
    form_.OpenCommPorts();
}

bool FrmAlphaSerialSettingsHost::echoOption() const {
    return form_.echoOn;
}

void FrmAlphaSerialSettingsHost::setEchoOption(bool on) {
    form_.echoOn = on;
}

void FrmAlphaSerialSettingsHost::setOpenPortChecked(bool checked) {
    form_.mnuOpen.setChecked(checked);
}

void FrmAlphaSerialSettingsHost::setSettingsPanel(const std::string& text) {
    form_.sbrStatus.setPanelText("Settings", text);
}

}  // namespace korvel::controller
