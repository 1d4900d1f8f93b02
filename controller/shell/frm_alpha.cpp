/*
 * Constructs the main window from one bundle of services: timers on the window's clock, the serial
 * port, the label links, the two server links and the following road, which receives the controls
 * it drives. Handlers are attached after all of this. The destructor detaches the port's callbacks
 * and its clock watch before the members are destroyed. sendCommand routes a command through the
 * command line and taste, the same way a typed command goes.
 */
#include "shell/frm_alpha.h"

#include <korvel/version.h>

namespace korvel::controller {

frmAlpha::frmAlpha(frmAlphaServices services)
    : Timer1(services.clock, 2000, [this] { Timer1_Timer(); }),
      Timer2(services.clock, 2000, [this] { Timer2_Timer(); }),
      Timer3(services.clock, 500, [this] { Timer3_Timer(); }),
      Timer4(services.clock, 200, [this] { Timer4_Timer(); }),
      Timer5(services.clock, 500, [this] { Timer5_Timer(); }),
      Timer6(services.clock, 2500, [this] { Timer6_Timer(); }),
      Timer7(services.clock, 500),
      Timer8(services.clock, 500, [this] { Timer8_Timer(); }),
      MSComm1(services.port),
      lbl4Link(services.link, lbl4),
      Label3Link(services.link, Label3),
      Label12Link(services.link, Label12),
      Label6Link(services.link, Label6),
      lbl7Link(services.link, lbl7),
      serverLinks(services.link, services.desktop, services.clock, "Dovrel"),
      closeRequestLink(services.link, services.desktop, services.clock, "Wexford"),
      road(services.clock, *this,
           FollowingControls{lbl4, lbl5, Command2, Command7, Label3Link, Timer3,
                             lastFollowedFrequency, DovrelTRX, DovrelTRX_man}),
      services_(services) {
    // Handlers are attached in the body, after every member exists, because they capture this and
    // reach the port, the timers and services_.
    connectHandlers();
    connectFollowing();
}

frmAlpha::~frmAlpha() {
    // These are cleared first so the port cannot call back into a window that is being destroyed;
    // watchOn(nullptr) drops the clock handed over in connectHandlers.
    MSComm1.onReceive = nullptr;
    MSComm1.onFailure = nullptr;
    MSComm1.onStillAway = nullptr;
    MSComm1.onDeviceBack = nullptr;
    MSComm1.watchOn(nullptr);
}

void frmAlpha::sendCommand(const std::string& command) {
    // The command passes through Text2 and taste, so it takes the same route as one typed into the
    // command line.
    Text2.setText(command);
    taste();
}

std::string frmAlpha::versionText() const {
    // For example, version parts 1, 4 and 0 give "1.4.0".
    return std::to_string(versionMajor) + "." + std::to_string(versionMinor) + "." +
           std::to_string(versionRevision);
}

void frmAlpha::connectHandlers() {
    MSComm1.onReceive = [this] { MSComm1_OnComm(); };
    MSComm1.onFailure = [this](const std::string& description) { onPortFailure(description); };
    MSComm1.onStillAway = [this](const std::string& description, bool present) {
        onDeviceStillAway(description, present);
    };
    MSComm1.onDeviceBack = [this] { onDeviceBack(); };
    // A device that goes away is watched on the window's clock.
    MSComm1.watchOn(&services_.clock);

    // keyAscii is passed by reference, so Term1_KeyPress can change the key.
    Term1.onKeyPress = [this](int& keyAscii) { Term1_KeyPress(keyAscii); };
    Term.onKeyDown = [this](int, int) { Term_KeyDown(); };
    Term.onChange = [this] { Term_Change(); };
    Command3.onClick = [this] { Command3_Click(); };

    // Only indices 0, 2, 4 and 6 get a handler, and each lambda captures its own index by value.
    for (int i = 0; i <= 6; i += 2)
        Command1[static_cast<std::size_t>(i)].onClick = [this, i] { Command1_Click(i); };
    cmd13.onClick = [this] { cmd13_Click(); };
    cmd14.onClick = [this] { cmd14_Click(); };
    Command5.onClick = [this] { Command5_Click(); };

    // Each button's index is captured by value, so the handler knows which button was clicked.
    for (int i = 0; i < 9; ++i)
        Command10[static_cast<std::size_t>(i)].onClick = [this, i] { Command10_Click(i); };
    for (int i = 0; i < 5; ++i)
        Command11[static_cast<std::size_t>(i)].onClick = [this, i] { Command11_Click(i); };
    for (int i = 0; i < 4; ++i)
        Command4[static_cast<std::size_t>(i)].onClick = [this, i] { Command4_Click(i); };
    Command6.onClick = [this] { Command6_Click(); };
    Command7.onClick = [this] { Command7_Click(); };

    mnuAlphaControl.onClick = [this] { mnuAlphaControl_Click(); };
    mnuAlphaControlMin.onClick = [this] { mnuAlphaControlMin_Click(); };
    mnuDiagnosis.onClick = [this] { mnuDiagnosis_Click(); };
    mnuEndDiagnosis.onClick = [this] { mnuEndDiagnosis_Click(); };
    mnuOpenComplete.onClick = [this] { mnuOpenComplete_Click(); };
    mnuCloseComplete.onClick = [this] { mnuCloseComplete_Click(); };
    // Each source entry passes itself, so one routine handles every source choice.
    for (ui::MenuEntry* entry : sourceEntries())
        entry->onClick = [this, entry] { chooseSource(*entry); };
    mnuNorbant.onClick = [this] { mnuNorbant_Click(); };
    mnuStelvo.onClick = [this] { mnuStelvo_Click(); };
    mnuQuillet.onClick = [this] { mnuQuillet_Click(); };
    mnuMeterpanel.onClick = [this] { mnuMeterpanel_Click(); };
    // Exit, the close box and, in main, the termination signals all end through Form_Unload.
    mnuExit.onClick = [this] { Form_Unload(); };
    mnuOpen.onClick = [this] { OpenCommPorts(); };
    mnu_Close_Port.onClick = [this] { mnu_Close_Port_Click(); };
    // The settings and about windows are reached through callbacks; these entries do nothing while
    // none is set.
    mnuSettings.onClick = [this] {
        if (showSerialSettings)
            showSerialSettings();
    };
    mnuHelp.onClick = [this] { mnuHelp_Click(); };
    mnuAbout.onClick = [this] {
        if (showAbout)
            showAbout();
    };

    Me.onClose = [this] { Form_Unload(); };
}

}  // namespace korvel::controller
