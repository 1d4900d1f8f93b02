// Loading the main window: the stored settings, the source and companion flags, the window
// geometry and layout, the start appearance of the buttons and the status grid, the timers,
// the serial port settings and the secondary windows; and the start-up texts (Lang_load).
#include "shell/frm_alpha.h"
#include "text/basic_text.h"

namespace korvel::controller {

// Index for index these entries pair with sourceFlags; chooseSource sets entries[i] and *flags[i]
// together, so reordering one array without the other ties a menu entry to the wrong flag.
std::array<ui::MenuEntry*, 6> frmAlpha::sourceEntries() {
    return {&mnuDirectControl, &mnuDovrelTRXman, &mnuDovrelTRX, &mnuDovrelOmni, &mnuDXLab, &mnuHRD};
}

// Same order as sourceEntries: DirectControl goes with mnuDirectControl, and so on down to
// HRDApplication with mnuHRD.
std::array<std::int16_t*, 6> frmAlpha::sourceFlags() {
    return {&DirectControl, &DovrelTRX_man, &DovrelTRX, &DovrelOmni, &LabCommAap, &HRDApplication};
}

namespace {

// "Meter", "Echo1": the boolean texts True and False (any case), or a number (0 is false).
bool readBoolean(const std::string& value, bool fallback) {
    // Absent or unreadable text gives the fallback: a missing "Meter" passes "True" and reads
    // true, and a missing "Echo1" passes "" and falls back to false.
    return text::booleanValue(value).value_or(fallback);
}

}  // namespace

// Through settingInt16 each flag becomes 0 when absent or not an int16, except Framesize, which
// becomes 1; stelvoFlag stays text and is read as a number in Form_Load.
void frmAlpha::readStoredFlags() {
    DovrelTRX_man = settingInt16("DovrelTRX_man", 0);
    DovrelTRX = settingInt16("DovrelTRX", 0);
    DovrelOmni = settingInt16("DovrelOmni", 0);
    LabCommAap = settingInt16("LabCommAap", 0);
    HRDApplication = settingInt16("HRDApplication", 0);
    DirectControl = settingInt16("DirectControl", 0);
    windowLayout = settingInt16("Framesize", 1);
    norbantFlag = settingInt16("frmNorbSwvisible", 0);
    stelvoFlag = setting("Stelvovisible1", "0");
    mnuMeterpanel.setChecked(readBoolean(setting("Meter", "True"), true));
    quilletFlag = settingInt16("Quillet_Start_go", 0);
}

// The panels of the selected source: the server frequency for the server sources (with the
// go button for the manual one), the client's frequency or VFO panel for the outside programs.
void frmAlpha::showSourcePanels() {
    // With no source flag at 1 the panels keep their current visibility; chooseSource hides all
    // four before calling here.
    if (DovrelTRX != 1 && DovrelTRX_man != 1 && DovrelOmni != 1 && LabCommAap != 1 &&
        HRDApplication != 1 && DirectControl != 1)
        return;
    Frame4.setVisible(DovrelTRX_man == 1);
    // Frame9 is shared by the three server sources, while Frame4 is added only for the manual one.
    Frame9.setVisible(DovrelTRX == 1 || DovrelTRX_man == 1 || DovrelOmni == 1);
    Frame8.setVisible(LabCommAap == 1);
    Frame50.setVisible(HRDApplication == 1);
}

void frmAlpha::buildStatusGrid() {
    flex1.setCols(2);
    flex1.setRows(row::count);
    flex1.setColWidth(0, 1000);
    flex1.setColWidth(1, 1500);
    // Height is row height times row count plus 90 twips: with rows 240 high and 12 rows that is
    // 2970.
    flex1.setHeight(flex1.rowHeight(1) * static_cast<double>(flex1.rows()) + 90);
    // Width is 1000 + 1500 + 50 = 2550 twips.
    flex1.setWidth(flex1.colWidth(0) + flex1.colWidth(1) + 50);
    static const char* const names[] = {"",     "AC",  "Oper", "Mode", "Autotune", "Freq",
                                        "Band", "Seg", "Tune", "Load", "HV",       "IP"};
    // Row 0 is the header; the loop reads names[r], so row::count must not exceed the twelve
    // names.
    for (long r = 1; r < row::count; ++r)
        flex1.setTextMatrix(r, 0, names[r]);
    flex1.setTextMatrix(row::oper, 1, " Standby");
    flex1.setTextMatrix(row::autotune, 1, " Disabled");
    // The header cell is emptied here, and Lang_load later writes "Status indicator" into column
    // 1.
    flex1.setTextMatrix(0, 1, "");
}

// An empty text keeps the port's current value, as does a port number or handshake that does not
// parse; echo defaults to off.
void frmAlpha::applyStoredSerialSettings() {
    const std::string settingsText = setting("Settings1", "");
    if (!settingsText.empty())
        MSComm1.setSettings(settingsText);
    const std::string port = setting("COM-Port1", "");
    if (!port.empty())
        if (auto number = text::toInt16(port))
            MSComm1.setCommPort(*number);
    const std::string handshaking = setting("Handshaking", "");
    if (!handshaking.empty())
        if (auto mode = text::toInt32(handshaking))
            MSComm1.setHandshaking(*mode);
    echoOn = readBoolean(setting("Echo1", ""), false);
}

void frmAlpha::Form_Load() {
    // The flags must be read first, because the menu checks, the panels and the source-program
    // check below all depend on them.
    readStoredFlags();
    mnuDirectControl.setChecked(DirectControl == 1);
    mnuDovrelTRXman.setChecked(DovrelTRX_man == 1);
    mnuDovrelTRX.setChecked(DovrelTRX == 1);
    mnuQuillet.setChecked(quilletFlag == 1);
    mnuDovrelOmni.setChecked(DovrelOmni == 1);
    mnuDXLab.setChecked(LabCommAap == 1);
    mnuHRD.setChecked(HRDApplication == 1);
    showSourcePanels();
    Command6.setVisible(false);
    Command7.setVisible(true);
    CheckSourceProgramRunning();

    Me.setLeft(settingSingle("MainLeft", 1000));
    Me.setTop(settingSingle("MainTop", 1000));
    Me.setSize(settingSingle("MainWidth", 8000), settingSingle("MainHeight", 5475));

    // A stored value other than 0 or 1 leaves the check mark as it is.
    if (norbantFlag == 0)
        mnuNorbant.setChecked(false);
    if (norbantFlag == 1)
        mnuNorbant.setChecked(true);
    // stelvoFlag is kept as text, so it is converted before being compared with 0 and 1.
    const double stelvo = text::numberValue(stelvoFlag);
    if (stelvo == 0)
        mnuStelvo.setChecked(false);
    if (stelvo == 1)
        mnuStelvo.setChecked(true);
    if (mnuMeterpanel.checked()) {
        services_.meterPanel.show();
        meterPanelShown = 1;
    }
    warmUpStarted = false;
    Me.setCaption("Alpha 87A Communication  " + versionText());

    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i <= 6; i += 2)
            ResetStateButton(i);
    for (int i = 10; i <= 17; ++i) {
        lbl1(i).setVisible(false);
        lbl1(i).setCaption("");
    }

    // Timer1 stays off until the load is done; it is enabled again below, after startSequenceStep
    // is reset, so the server start sequence begins from step 0.
    Timer1.setEnabled(false);
    Timer2.setEnabled(true);
    autoOpenPending = true;
    for (Timer* off : {&Timer3, &Timer4, &Timer5, &Timer6, &Timer7, &Timer8})
        off->setEnabled(false);

    Term.selectAll();
    Term.setSelText("");
    Term.setForeColor(0xFF0000);
    buildStatusGrid();
    lastFollowedFrequency = 1000;
    // Lang_load writes header cells of the grid, so it runs after buildStatusGrid has sized it.
    Lang_load();
    applyStoredLayout();
    applyStoredSerialSettings();
    services_.faultViewer.load();
    warmUpSeconds = 175;
    startSequenceStep = 0;
    Timer1.setEnabled(true);
    // This link is released again in Form_Unload.
    closeRequestLink.connect();
    services_.clients.load();
    selectedVfo = 1;
    Command50.setCaption("VFO A");
    Text2.setText("");
}

void frmAlpha::Lang_load() {
    flex1.setTextMatrix(0, 0, "");
    flex1.setTextMatrix(0, 1, "Status indicator");
    flex1.setToolTip("");
    Command1[0].setToolTip("Set Power ON or OFF");
    Command1[2].setToolTip("Set Linear to Standby or Operate");
    Command1[4].setToolTip("Set Platevoltage to High or Low");
    Command1[6].setToolTip("Set Linear to Autotune");
    Command2.setToolTip("Set Antenna & Linear");
    Command3.setToolTip("Clear Terminal Window");
    cmd13.setToolTip("Read last 10 Soft Faults");
    cmd14.setToolTip("Read last 10 Hard Faults");
    Label1.setCaption("Send to Alpha 87A");
    Label4.setCaption("Received from Alpha 87A");
    Term.setToolTip("Received Text from Alpha");
    Text1.setToolTip("Received Text from Alpha");
    Term1.setToolTip("Send Commands to Alpha");
}

}  // namespace korvel::controller
