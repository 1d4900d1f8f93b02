// The operating mode chosen from the "Mode" menu: the check mark, the line settings, the port
// dialog step, storing the mode, and commitMode.
#include "protocols/operating_mode.h"
#include "shell/dovrel_ini.h"
#include "shell/frm_dovrel.h"
#include "text/basic_text.h"

namespace dovrel {

void frm_Dovrel::chooseMode(int m) {
    modeMenu.checkOnly(m);
    modeCode = korvel::text::decimal(m);
    setLineForMode(m, true);
    if (m != mode::trxManager) {
        comProp.Port2activate();
        comProp.show();
    }
    if (mode::isCiv(m)) {
        ini_.write(ini::modeSection, ini::trxComm, modeCode);
        trxManager.stop();
        MSComm2.stopTextPoll();  // no Kenwood or FT-2000 poll onto the CI-V bus
        MSComm2.Timer5.setEnabled(mode::isPolledCiv(m));
        return;
    }
    if (m == mode::antennaCommands)
        ini_.write(ini::modeSection, ini::trxComm, modeCode);
    MSComm2.Timer5.setEnabled(false);
    commitMode();
}

void frm_Dovrel::commitMode() {
    MSComm2.Text2.setText("");
    MSComm2.Text3.setText("");
    if (!modeMenu.anyChecked())
        modeCode = korvel::text::decimal(mode::none);
    ini_.write(ini::modeSection, ini::trxComm, modeCode);
    if (mode::number(modeCode) == mode::trxManager &&
        (s_.port.portOpen() || s_.port.waitingForDevice())) {
        s_.port.setPortOpen(false);
        MSComm2.showPortState();
    }
    applyMode();
}

void frm_Dovrel::applyMode() {
    MSComm2.applyMode();
    if (mode::number(modeCode) == mode::trxManager)
        trxManager.activate();
    else
        trxManager.stop();
}

}  // namespace dovrel
