/*
 * Builds the about box once, in its constructor, at fixed twips positions and keeps it hidden. OK
 * and the close box only hide it, so the same window is shown again each time.
 */
#include "shell/frm_about.h"

#include <korvel/version.h>

namespace korvel::controller {

frmAbout::frmAbout(ShellServices& shell, Messages& messages) : shell_(shell), messages_(messages) {
    Me.setCaption("About");
    Me.move(2000, 2000, 6000, 3300);
    Me.setFixedSize(true);
    lblTitle.setCaption("Korvel");
    lblTitle.move(300, 200, 5400, 400);
    lblVersion.setCaption(std::string("Version: ") + versionText);
    lblVersion.move(300, 650, 5400, 300);
    lblDisclaimer.setCaption(
        "Warnung: Dieses Programm steuert eine Hochleistungs-Endstufe. Die Benutzung erfolgt "
        "auf eigene Gefahr; beachten Sie stets die Anzeigen des Geräts und die Grenzen "
        "Ihrer Genehmigung.");
    lblDisclaimer.move(300, 1050, 5400, 1000);
    cmdOK.setCaption("OK");
    cmdOK.move(4300, 2250, 1400, 400);
    cmdOK.onClick = [this] { Me.hide(); };
    cmdSysInfo.setCaption("&System-Info...");
    cmdSysInfo.move(2700, 2250, 1500, 400);
    cmdSysInfo.onClick = [this] { cmdSysInfo_Click(); };
    Me.onClose = [this] { Me.hide(); };
    Me.hide();
}

void frmAbout::cmdSysInfo_Click() {
    // When the shell reports that the system-information tool could not start, a message with the
    // exclamation style, titled with the box's caption, says so.
    if (!shell_.startSystemInformation())
        messages_.show("Systeminformationsprogramm zur Zeit nicht verfügbar.", Me.caption(),
                       style::exclamation);
}

}  // namespace korvel::controller
