// The frequency-source entries (exclusive, each a toggle), the companion flags and the meter
// panel entry of the "&Program" menu.
#include "shell/frm_alpha.h"

namespace korvel::controller {

namespace {
const char* const serverAndCompanionTitles[] = {"Dovrel", "Dovrel1", "Norbant", "Stelvo"};
}

void frmAlpha::chooseSource(ui::MenuEntry& entry) {
    auto entries = sourceEntries();
    auto flags = sourceFlags();
    const bool switchOff = entry.checked();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool chosen = !switchOff && entries[i] == &entry;
        *flags[i] = chosen ? 1 : 0;
        entries[i]->setChecked(chosen);
    }
    for (ui::Frame* panel : {&Frame4, &Frame8, &Frame9, &Frame50})
        panel->setVisible(false);
    if (!switchOff)
        showSourcePanels();
    for (const char* title : serverAndCompanionTitles)
        services_.shell.closeWindowByTitle(title);
    if (!switchOff && &entry != &mnuDirectControl) {
        startSequenceStep = 0;
        Timer1.setEnabled(true);
    }
    if (sourceChosen)
        sourceChosen(entry);
}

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
