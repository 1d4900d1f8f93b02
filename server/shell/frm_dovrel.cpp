/*
 * Builds Dovrel's main window and wires its parts. The constructor hands the shared services to
 * the transceiver port, the TRX Manager and the port dialog, builds the menus and the diagnostic
 * layout, and offers the link source with the panel's items. Menu clicks, link execute commands
 * and Timer3 ticks arrive through callbacks set here, and the port dialog reaches back into
 * MSComm2 through the lambdas in its Context. The window switches between two sizes through Label7
 * and minimises itself on Timer3. The destructor stops the key watcher, then the link source.
 */
#include "shell/frm_dovrel.h"

#include "protocols/operating_mode.h"

namespace dovrel {

using namespace korvel;

// Members are built in declaration order. s_ and ini_ are declared first, so the services and
// Dovrel.ini are ready before the parts built from them.
frm_Dovrel::frm_Dovrel(Services services)
    : s_(std::move(services)),
      ini_(s_.iniPath),
      modeMenu([this](int m) { chooseMode(m); }),
      MSComm2(s_.port, s_.clock, s_.messages, stbr1, panel, modeCode),
      trxManager(s_.clock, s_.link, panel, MSComm2, stbr1, modeCode),
      comProp({s_.port, ini_, s_.messages, stbr1, echoSetting, [this] { MSComm2.openPort2(); },
               s_.devices, [this] { MSComm2.portOpened(); },
               [this](std::optional<unsigned char> address) { MSComm2.setCivAddress(address); }}),
      Timer3(s_.clock, 18000, [this] { timer3Tick(); }),
      Timer4(s_.clock, 500),
      source_(s_.link, "Dovrel", "Talk"),
      cvKeys_(s_.clock, s_.keys),
      hotkeyGo_(cvKeys_, panel.lbl5, Timer4) {
    window.setCaption("Dovrel");
    window.onClose = [this] { Form_Unload(); };
    // These panel names are the keys Port2activate passes to setPanelText.
    stbr1.addPanel("Settings2", "", 3000);
    stbr1.addPanel("PortIndication", "closed", 900);
    buildMenus();
    layoutDiagnostics();
    panel.Label7[0].onClick = [this] { Label7_Click(0); };
    panel.Label7[1].onClick = [this] { Label7_Click(1); };

    // The items answer from the window's creation, whatever start-up does later.
    for (link::ItemLabel* item : panel.items())
        source_.addItem(*item);
    source_.onExecute = [this](const std::string& command) { executeCommand(command); };
    // A link that cannot be offered is only reported; the window works without it.
    if (auto failure = source_.start())
        s_.messages.show("The link \"Dovrel|Talk\" could not be offered: " + failure->description,
                         "Dovrel", style::exclamation);
}

frm_Dovrel::~frm_Dovrel() {
    // The key watcher is stopped before the link source.
    cvKeys_.StopWatching();
    source_.stop();
}

void frm_Dovrel::buildMenus() {
    mnuProgram.setCaption("Program");
    mnu_displDovrel.setCaption("Display Dovrel");
    mnu_CommSet.setCaption("Comm Settings");
    open_close.setCaption("Open/Close Port");
    mnu_beenden.setCaption("Exit");
    mnu_reset.setCaption("Reset");
    for (ui::MenuEntry* entry : {&mnu_displDovrel, &mnu_CommSet, &open_close, &mnu_beenden})
        mnuProgram.add(*entry);
    mnu_displDovrel.onClick = [this] { mnu_displDovrel_Click(); };
    mnu_CommSet.onClick = [this] { comProp.show(); };
    open_close.onClick = [this] { MSComm2.openPort2(); };
    // Exit goes through window.onClose, and so through Form_Unload.
    mnu_beenden.onClick = [this] { window.requestClose(); };
    mnu_reset.onClick = [this] { mnu_reset_Click(); };
    modeMenu.mnuRadioReports.onClick = [this] { mnuRadioReports_Click(); };
}

void frm_Dovrel::layoutDiagnostics() {
    // The diagnostic area below the displays, seen in the large window size.
    TransceiverPort& p = MSComm2;
    p.Label1.move(120, 1860, 600, 255);
    p.Label2.move(780, 1860, 600, 255);
    p.Label3.move(1440, 1860, 600, 255);
    p.Text6.move(2100, 1830, 2040, 285);
    p.Text1.move(120, 2190, 4020, 285);
    p.Text7.move(4260, 2190, 3240, 285);
    double left = 120;
    // The four boxes sit 1020 twips apart, at lefts of 120, 1140, 2160 and 3180.
    for (ui::TextBox* box : {&p.Text2, &p.Text3, &p.Text4, &p.Text5}) {
        box->move(left, 2550, 960, 285);
        left += 1020;
    }
    p.Text8.move(120, 2910, 6360, 285);
    p.Text9.move(6600, 2910, 900, 285);
}

void frm_Dovrel::executeCommand(const std::string& command) {
    // "10" shows 5 and "11" shows 7 in lbl5. Any other command is ignored.
    if (command == "10")
        panel.lbl5.setCaption("5");
    if (command == "11")
        panel.lbl5.setCaption("7");
}

void frm_Dovrel::mnu_reset_Click() {
    MSComm2.Text1.setText("");
    MSComm2.Text2.setText("");
    MSComm2.Text7.setText("");
    MSComm2.Text8.setText("");
}

void frm_Dovrel::Label7_Click(int index) {
    if (index != 1)
        return;
    // A height of at most 2820 twips switches to the large 7695 by 5250 size that shows the
    // diagnostic area. Any taller height switches back to the small size.
    if (window.height() <= 2820)
        window.setSize(7695, 5250);
    else
        window.setSize(4035, 2820);
}

void frm_Dovrel::mnu_displDovrel_Click() {
    // Unchecking sets displayFlag to "0" and lets Timer3 minimise the window. Checking stops the
    // timer, shows the window and restores it from minimised.
    if (mnu_displDovrel.checked()) {
        displayFlag = "0";
        Timer3.setEnabled(true);
        mnu_displDovrel.setChecked(false);
    } else {
        displayFlag = "1";
        mnu_displDovrel.setChecked(true);
        Timer3.setEnabled(false);
        window.show();
        if (window.windowState() == ui::WindowState::Minimized)
            window.setWindowState(ui::WindowState::Normal);
    }
}

void frm_Dovrel::timer3Tick() {
    // Minimises only when timer3Toggle is false, and disables the timer at the same time. The flag
    // flips on every tick, including ticks that do not minimise.
    if (!timer3Toggle) {
        window.setWindowState(ui::WindowState::Minimized);
        Timer3.setEnabled(false);
    }
    timer3Toggle = !timer3Toggle;
}

}  // namespace dovrel
