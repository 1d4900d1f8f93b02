/*
 * Builds the main window's controls with their design values. The constructor sets the window
 * caption, then placeControls gives each frame, button, label and text box its twips geometry,
 * caption and start visibility, and buildMenu fills the three top-level menus in order. The
 * communication panel Frame6 starts hidden, and so do the source panels Frame4, Frame8 and
 * Frame50, the linked labels and the auxiliary text boxes; frmAlpha shows or moves them later. The
 * status bar gets its two keyed panels here, and later code addresses them by those keys.
 */
#include "shell/frm_alpha_controls.h"

#include <string>

#include "amplifier/segment_labels.h"

namespace korvel::controller {

namespace {

// Gives a captioned button its caption and its left, top, width and height in one call.
void button(ui::Button& b, const char* caption, double left, double top, double width,
            double height) {
    b.setCaption(caption);
    b.move(left, top, width, height);
}

}  // namespace

frmAlphaControls::frmAlphaControls() {
    Me.setCaption("Alpha 87a Control");
    placeControls();
    buildMenu();
}

// Geometry in twips. Panels: frm2 holds the control panel Frame5 (status grid at its left,
// inner frame Frame10 beside it) and the communication panel Frame6.
void frmAlphaControls::placeControls() {
    Me.move(1000, 1000, 8000, 5475);
    frm2.move(50, 0, 10000, 4215);
    Frame5.move(0, 60, 8695, 3375);
    Frame10.move(2640, 120, 6000, 3200);
    Frame6.move(50, 80, 6100, 4100);
    Frame6.setVisible(false);

    flex1.move(60, 200, 2550, 2970);

    // Only the even state buttons 0, 2, 4 and 6 are placed, side by side and 1080 twips apart. For
    // example, index 4 sits at 100 + 2 * 1080 = 2260. The odd ones are hidden just below.
    for (int i = 0; i <= 6; i += 2)
        Command1[static_cast<std::size_t>(i)].move(100 + (i / 2) * 1080, 180, 1020, 450);
    for (int i = 1; i <= 5; i += 2)
        Command1[static_cast<std::size_t>(i)].setVisible(false);
    // The caption-holder labels never show.
    for (auto& label : lbl1Array)
        label.setVisible(false);
    Picture3.move(4460, 300, 220, 220);

    Frame11.setCaption("Band-Segment");
    Frame11.move(100, 700, 4400, 1075);
    static const char* const bands[] = {"1.8", "3.5", "7", "10", "14", "18", "21", "24.5", "28"};
    // Command10 has nine buttons and bands has nine captions, so i stays in range. Button i sits
    // at 60 + i * 475, so the 28 button (i = 8) is at 3860.
    for (std::size_t i = 0; i < Command10.size(); ++i)
        button(Command10[i], bands[i], 60 + static_cast<double>(i) * 475, 220, 460, 300);
    // The five segment buttons are captioned 1 to 5 and spaced 760 apart, the same pitch as the
    // boundary labels below.
    for (std::size_t i = 0; i < Command11.size(); ++i)
        button(Command11[i], std::to_string(i + 1).c_str(), 360 + static_cast<double>(i) * 760, 530,
               700, 270);
    // The boundary labels start with the 28 MHz row.
    const auto startLabels = segmentBoundaryLabels(8);
    // There are six boundary labels, one more than the segment buttons, so the row returned for
    // band index 8 must hold at least six captions.
    for (std::size_t i = 0; i < Label21.size(); ++i) {
        Label21[i].setCaption((*startLabels)[i]);
        Label21[i].move(200 + static_cast<double>(i) * 760, 810, 760, 230);
    }

    Frame7[0].setCaption("Tune");
    Frame7[0].move(100, 1850, 1400, 1150);
    Frame7[1].setCaption("Load");
    Frame7[1].move(1600, 1850, 1400, 1150);
    // The two pairs repeat the same geometry, one pair for each frame: indices 0 and 1 for tune, 2
    // and 3 for load.
    button(Command4[0], "up", 120, 260, 1160, 380);
    button(Command4[1], "down", 120, 680, 1160, 380);
    button(Command4[2], "up", 120, 260, 1160, 380);
    button(Command4[3], "down", 120, 680, 1160, 380);
    // Auto and Man take the same rectangle.
    button(Command7, "Auto", 3150, 2000, 1000, 450);
    button(Command6, "Man", 3150, 2000, 1000, 450);
    Command7.setToolTip("Tune and load follow the amplifier's stored settings");
    Command6.setToolTip("Tune or load moved by hand");

    // Frames 9, 8 and 50 are the three source panels and share the place at 4600, 700. Frame50 is
    // 200 twips taller to hold its text box.
    Frame9.setCaption("TRX Freq");
    Frame9.move(4600, 700, 1300, 900);
    lbl4.setCaption("0");
    lbl4.move(120, 260, 1060, 280);
    lbl5.setCaption("0");
    lbl5.move(120, 560, 1060, 280);
    Frame8.setCaption("TRX Freq.");
    Frame8.move(4600, 700, 1300, 900);
    Label5.move(120, 300, 1060, 300);
    Frame50.setCaption("TRX VFO");
    Frame50.move(4600, 700, 1300, 1100);
    button(Command50, "VFO A", 120, 260, 1060, 360);
    Text50.setText("0");
    Text50.move(120, 680, 1060, 300);
    // Until a source is chosen only the server frequency panel shows.
    for (ui::Frame* panel : {&Frame4, &Frame8, &Frame50})
        panel->setVisible(false);
    Frame4.setCaption("Tune");
    Frame4.move(4600, 1700, 1300, 800);
    button(Command2, "Go Ctrl F11", 120, 280, 1060, 400);
    // These captions are start values only; the loop below keeps the labels hidden.
    Label12.setCaption("0");
    Label3.setCaption("10");
    Label6.setCaption("Label6");
    lbl7.setCaption("0");
    for (ui::Label* hidden : {&Label12, &Label3, &Label6, &lbl7})
        hidden->setVisible(false);

    Label1.move(120, 220, 3000, 240);
    Term1.setMultiLine(true);
    Term1.move(120, 470, 5860, 1150);
    Label4.move(120, 1680, 3000, 240);
    Term.setMultiLine(true);
    Term.move(120, 1930, 5860, 1550);
    button(Command3, "clear", 120, 3580, 1000, 400);
    button(cmd13, "Soft - Faults", 1200, 3580, 1300, 400);
    button(cmd14, "Hard - Faults", 2580, 3580, 1300, 400);
    button(Command5, "Stop auto data request", 3960, 3580, 2020, 400);
    Command5.setToolTip("Stop the automatic status request");

    Label2.setCaption("Alpha 87A Remote Control");
    Label2.move(150, 3550, 4000, 240);
    Label2.setVisible(false);
    Text2.move(4200, 3520, 1800, 300);
    Text2.setVisible(false);
    Text10.setVisible(false);
    Text1.setVisible(false);
    for (ui::TextBox* box : {&txt3, &txt4, &txt5, &txt6, &txt9})
        box->setVisible(false);

    // The panels are added by key. "Settings" starts with the closed-port text, matching the port
    // menu, which starts with close ticked.
    sbrStatus.addPanel("Settings", "Comm Alpha: Closed ", 3600);
    sbrStatus.addPanel("timekey", "", 1200);
    sbrStatus.setPanelToolTip("timekey", "Warmup Timer");
}

// Entries are added in the listed order, so each list's order is the menu's order. Separators 0 to
// 2 split the Program menu, 3 the port menu and 4 the help menu.
void frmAlphaControls::buildMenu() {
    mnuProgram.setCaption("&Program");
    mnuAlphaControl.setCaption("Alpha Control");
    mnuAlphaControlMin.setCaption("Alpha Control min");
    mnuDiagnosis.setCaption("Diagnosis");
    mnuEndDiagnosis.setCaption("End of Diagnosis");
    mnuOpenComplete.setCaption("open complete Comm-Window");
    mnuCloseComplete.setCaption("close complete Comm-Window");
    mnuDirectControl.setCaption("Direct Control");
    mnuDovrelTRX.setCaption("Dovrel TRX auto Tune");
    mnuDovrelTRXman.setCaption("Dovrel TRX manual");
    mnuDovrelOmni.setCaption("Dovrel Omni");
    mnuDXLab.setCaption("DXLab Commander");
    mnuHRD.setCaption("Ham Radio Deluxe");
    mnuNorbant.setCaption("Norbant");
    mnuStelvo.setCaption("Stelvo Control");
    mnuMeterpanel.setCaption("Meterpanel");
    mnuQuillet.setCaption("Ant Tuner Quillet");
    mnuExit.setCaption("&Exit Program");
    for (auto& separator : separators)
        separator.setCaption("-");

    for (ui::MenuEntry* entry :
         {&mnuAlphaControl, &mnuAlphaControlMin, &mnuDiagnosis,  &mnuEndDiagnosis,  &separators[0],
          &mnuOpenComplete, &mnuCloseComplete,   &separators[1], &mnuDirectControl, &mnuDovrelTRX,
          &mnuDovrelTRXman, &mnuDovrelOmni,      &mnuDXLab,      &mnuHRD,           &mnuNorbant,
          &mnuStelvo,       &mnuMeterpanel,      &mnuQuillet,    &separators[2],    &mnuExit})
        mnuProgram.add(*entry);

    mnuPort.setCaption("&RS-232 Port");
    mnuOpen.setCaption("open Comm-Port");
    mnu_Close_Port.setCaption("close Comm-Port");
    mnu_Close_Port.setChecked(true);
    mnuSettings.setCaption("&Settings");
    for (ui::MenuEntry* entry : {&mnuOpen, &mnu_Close_Port, &separators[3], &mnuSettings})
        mnuPort.add(*entry);

    mnuHelpMenu.setCaption("?");
    mnuHelp.setCaption("Help (HTML)");
    mnuAbout.setCaption("About");
    for (ui::MenuEntry* entry : {&mnuHelp, &separators[4], &mnuAbout})
        mnuHelpMenu.add(*entry);
}

}  // namespace korvel::controller
