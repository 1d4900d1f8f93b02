// The frequency source: the six exclusive entries of the "&Program" menu with their flags and
// panels, closing the servers' and companions' windows, the server start sequence (Timer1,
// Timer8) with its link routines for Dovrel and Dovrel3, and the check that an outside source
// program is running.
#include "shell/frm_alpha.h"

namespace korvel::controller {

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
    // The server of the old source is asked to close: its links are let go, and no longer
    // re-opened when a server reappears, until the start sequence links the new source.
    serverLinks.release();
    road.forget();
    showServerLinkState(true);

    TransceiverClients& clients = services_.clients;
    if (switchOff) {
        if (&entry == &mnuDXLab)
            clients.ExitDXLab();
        if (&entry == &mnuHRD)
            clients.ExitHRD();
        CloseServerAndCompanionWindows();
        return;
    }
    CloseServerAndCompanionWindows();
    if (&entry == &mnuDXLab) {
        clients.ExitHRD();
        CheckSourceProgramRunning();
        clients.start();
    } else if (&entry == &mnuHRD) {
        clients.ExitDXLab();
        CheckSourceProgramRunning();
        clients.HRDStart();
    } else {
        clients.ExitDXLab();
        clients.ExitHRD();
        if (&entry == &mnuDirectControl)
            return;
    }
    startSequenceStep = 0;
    Timer1.setEnabled(true);
}

void frmAlpha::CloseWindowByTitle(const std::string& title) {
    services_.shell.closeWindowByTitle(title);
}

void frmAlpha::CloseServerAndCompanionWindows() {
    for (const char* title : {"Dovrel", "Dovrel1", "Norbant", "Stelvo"})
        CloseWindowByTitle(title);
}

// The server start sequence: Timer1 fires once two seconds after it is enabled, then Timer8
// steps three times; step 1 links Dovrel, step 2 Dovrel3.
void frmAlpha::Timer1_Timer() {
    Timer8.setEnabled(true);
    Timer1.setEnabled(false);
}

void frmAlpha::Timer8_Timer() {
    Timer1.setEnabled(false);
    if (startSequenceStep == 1)
        LinkDovrel();
    if (startSequenceStep == 2)
        LinkDovrel3();
    const std::int16_t before = startSequenceStep;
    startSequenceStep = static_cast<std::int16_t>(startSequenceStep + 1);
    if (before == 2)
        Timer8.setEnabled(false);
}

void frmAlpha::LinkDovrel() {
    if (DovrelTRX == 1 || (DovrelTRX_man == 1 && DovrelOmni == 0))
        serverLinks.connect("dovrel");
}

void frmAlpha::LinkDovrel3() {
    if (DovrelTRX == 0 && DovrelTRX_man == 0 && DovrelOmni == 1)
        serverLinks.connect("dovrel3");
}

void frmAlpha::CheckSourceProgramRunning() {
    const auto processes = services_.desktop.processSnapshot();
    const bool commanderRunning = desktop::anyProcessContains(processes, "CI-V Commander.exe");
    const bool hamRadioDeluxeRunning = desktop::anyProcessContains(processes, "HamRadioDeluxe");
    if (LabCommAap == 1 && !commanderRunning)
        services_.messages.show("Start CI-V Commander first", "DXLab Application",
                                style::exclamationCancelTryContinue);
    if (HRDApplication == 1 && !hamRadioDeluxeRunning)
        services_.messages.show("Start Ham Radio Deluxe first", "HRD Application",
                                style::exclamationCancelTryContinue);
}

}  // namespace korvel::controller
