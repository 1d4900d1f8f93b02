// Ending the program: leave the extended mode, close the port and the links, save the
// settings, ask the companion and server windows to close, unload the other windows, quit.
#include "shell/frm_alpha.h"
#include "shell/window_geometry.h"
#include "text/basic_text.h"

namespace korvel::controller {

void frmAlpha::saveSettings() {
    saveSetting("MainLeft", twipsText(Me.left()));
    saveSetting("MainTop", twipsText(Me.top()));
    saveSetting("MainWidth", twipsText(Me.width()));
    saveSetting("MainHeight", twipsText(Me.height()));
    saveSetting("Stelvovisible1", stelvoFlag);
    saveSetting("frmNorbSwvisible", text::decimal(norbantFlag));
    saveSetting("Meter", mnuMeterpanel.checked() ? "True" : "False");
    saveSetting("DovrelTRX_man", text::decimal(DovrelTRX_man));
    saveSetting("DovrelTRX", text::decimal(DovrelTRX));
    saveSetting("DovrelOmni", text::decimal(DovrelOmni));
    saveSetting("LabCommAap", text::decimal(LabCommAap));
    saveSetting("HRDApplication", text::decimal(HRDApplication));
    saveSetting("DirectControl", text::decimal(DirectControl));
    saveSetting("Framesize", text::decimal(windowLayout));
    saveSetting("Quillet_Start_go", text::decimal(quilletFlag));
}

void frmAlpha::Form_Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    Me.setWindowState(ui::WindowState::Normal);
    FabrikmodeAusschalten();
    // Closed also while it waits for a device that went away: nothing reopens it now.
    MSComm1.setPortOpen(false);
    serverLinks.release();
    closeRequestLink.release();
    // What the windows save as they go is written once, when all have saved; a failure is
    // reported by the store.
    services_.store.holdWrites();
    saveSettings();
    for (const char* title : {"Norbant", "Stelvo", "Dovrel", "Dovrel1"})
        services_.shell.closeWindowByTitle(title);
    services_.clients.unload();
    services_.meterPanel.unload();
    services_.faultViewer.unload();
    services_.store.commit();
    for (Timer* timer : {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6, &Timer7, &Timer8})
        timer->setEnabled(false);
    services_.shell.quit();
}

}  // namespace korvel::controller
