// The companion flags and the meter panel entry of the "&Program" menu. The companions'
// programs are not started by Korvel (their windows are only asked to close); the Norbant
// and Stelvo entries re-run the server start sequence.
#include "shell/frm_alpha.h"

namespace korvel::controller {

void frmAlpha::mnuNorbant_Click() {
    if (mnuNorbant.checked()) {
        norbantFlag = 0;
        mnuNorbant.setChecked(false);
        return;
    }
    norbantFlag = 1;
    mnuNorbant.setChecked(true);
    startSequenceStep = 0;
    Timer1.setEnabled(true);
}

void frmAlpha::mnuStelvo_Click() {
    if (mnuStelvo.checked()) {
        stelvoFlag = "0";
        mnuStelvo.setChecked(false);
        return;
    }
    stelvoFlag = "1";
    mnuStelvo.setChecked(true);
    startSequenceStep = 0;
    Timer1.setEnabled(true);
}

void frmAlpha::mnuQuillet_Click() {
    quilletFlag = mnuQuillet.checked() ? 0 : 1;
    mnuQuillet.setChecked(quilletFlag == 1);
}

void frmAlpha::mnuMeterpanel_Click() {
    if (mnuMeterpanel.checked()) {
        meterPanelShown = 0;
        mnuMeterpanel.setChecked(false);
        services_.meterPanel.hide();
        FabrikmodeAusschalten();
        return;
    }
    meterPanelShown = 1;
    mnuMeterpanel.setChecked(true);
    services_.meterPanel.show();
    if (MSComm1.portOpen())
        services_.meterPanel.enableStartTimer();
}

}  // namespace korvel::controller
