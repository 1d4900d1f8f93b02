// The four window layouts (control panel, small control panel, diagnosis, complete
// communication window). Each holds the window's right edge, so it grows and shrinks to the
// left; and the help entry.
#include "settings/config_paths.h"
#include "shell/frm_alpha.h"

namespace korvel::controller {

// Ticks only the given entry among the four layout entries. End of Diagnosis and close-complete
// are not in this list, so they are never ticked.
void frmAlpha::tickLayoutEntry(ui::MenuEntry& entry) {
    for (ui::MenuEntry* layout :
         {&mnuAlphaControl, &mnuAlphaControlMin, &mnuDiagnosis, &mnuOpenComplete})
        layout->setChecked(layout == &entry);
}

// Sizes the window, then sets its left edge so that the right edge stays at mainRightEdge, and
// stores the new edge. For example, with an edge of 9900 and a width of 6300, the left edge
// becomes 3600 and the edge again 9900. The caller must capture mainRightEdge first, as each
// layout handler does.
void frmAlpha::applyLayout(int layout, double height, double width) {
    Me.setSize(width, height);
    Me.setLeft(mainRightEdge - width);
    windowLayout = static_cast<std::int16_t>(layout);
    mainRightEdge = static_cast<std::int32_t>(Me.width() + Me.left());
}

void frmAlpha::mnuAlphaControl_Click() {
    // The edge is read before any frame changes, so the window keeps the right edge it has now.
    mainRightEdge = static_cast<std::int32_t>(Me.width() + Me.left());
    tickLayoutEntry(mnuAlphaControl);
    Frame10.setLeft(2640);
    Frame5.setVisible(true);
    Frame5.setWidth(8695);
    Frame6.setVisible(false);
    frm2.setWidth(10000);
    frm2.setLeft(50);
    flex1.setVisible(true);
    applyLayout(1, 4725, 8900);
}

void frmAlpha::mnuAlphaControlMin_Click() {
    mainRightEdge = static_cast<std::int32_t>(Me.width() + Me.left());
    tickLayoutEntry(mnuAlphaControlMin);
    Frame10.setLeft(20);
    Frame5.setVisible(true);
    Frame5.setWidth(6100);
    Frame6.setVisible(false);
    flex1.setVisible(false);
    frm2.setWidth(10000);
    frm2.setLeft(50);
    applyLayout(2, 4725, 6300);
}

void frmAlpha::mnuDiagnosis_Click() {
    mainRightEdge = static_cast<std::int32_t>(Me.width() + Me.left());
    tickLayoutEntry(mnuDiagnosis);
    // Timer6 stays off during diagnosis; End of Diagnosis turns it back on.
    Timer6.setEnabled(false);
    FabrikmodeAusschalten();
    frm2.setWidth(6200);
    frm2.setLeft(50);
    Frame6.setLeft(50);
    Frame6.setTop(80);
    Frame6.setVisible(true);
    Frame5.setVisible(false);
    Label2.setVisible(false);
    Text2.setVisible(false);
    Text10.setVisible(false);
    Me.setCaption("Alpha 87A Diagnosis");
    Term.setText("");
    applyLayout(3, 5255, 6320);
    // Term is emptied above, before the fault logs are requested.
    RequestFaultLogs();
}

void frmAlpha::mnuEndDiagnosis_Click() {
    mnuAlphaControl_Click();
    Me.setCaption("Alpha 87A Communication  " + versionText());
    Timer6.setEnabled(true);
}

void frmAlpha::mnuOpenComplete_Click() {
    // Starts from the control layout for its frame settings, then reads the edge again, because
    // that call has already moved the window.
    mnuAlphaControl_Click();
    mainRightEdge = static_cast<std::int32_t>(Me.width() + Me.left());
    tickLayoutEntry(mnuOpenComplete);
    Timer6.setEnabled(false);
    FabrikmodeAusschalten();
    Me.setCaption("Alpha 87A Communication  Release: " + versionText());
    frm2.setHeight(4215);
    frm2.setWidth(15255);
    Frame5.setHeight(3375);
    Frame5.setVisible(true);
    Frame6.setLeft(9120);
    Frame6.setTop(80);
    Frame6.setVisible(true);
    Label2.setVisible(true);
    Text2.setVisible(false);
    Text10.setVisible(false);
    Term.setText("");
    applyLayout(4, 5215, 15430);
}

void frmAlpha::mnuCloseComplete_Click() {
    mnuAlphaControl_Click();
    flex1.setVisible(true);
}

// Any stored value other than 1 to 4 leaves the window as constructed.
void frmAlpha::applyStoredLayout() {
    switch (windowLayout) {
        case 1:
            mnuAlphaControl_Click();
            break;
        case 2:
            mnuAlphaControlMin_Click();
            break;
        case 3:
            mnuDiagnosis_Click();
            break;
        case 4:
            mnuOpenComplete_Click();
            break;
        default:
            break;
    }
}

void frmAlpha::mnuHelp_Click() {
    services_.shell.openDocument(paths::dataFolder() + "/korvel_com_en/korvel_comm_e.html");
}

}  // namespace korvel::controller
