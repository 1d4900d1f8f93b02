// Start-up and shutdown of frm_Dovrel, in the order the operator's station relies on.
#include "protocols/operating_mode.h"
#include "shell/dovrel_ini.h"
#include "shell/frm_dovrel.h"
#include "text/basic_text.h"

namespace dovrel {

using namespace korvel;
namespace text = korvel::text;

// Drops DTR and RTS before any mode runs, then takes null discarding from the mode's menu entry:
// the menu-choice value when fromMenu is true, the start-up value otherwise. A mode with no entry
// (info is null) keeps null discarding on.
void frm_Dovrel::setLineForMode(int m, bool fromMenu) {
    SerialPort& port = s_.port;
    port.setDtrEnable(false);
    port.setRtsEnable(false);
    const ModeEntryInfo* info = modeMenu.info(m);
    port.setNullDiscard(info ? (fromMenu ? info->nullDiscardFromMenu : info->nullDiscardAtStart)
                             : true);
}

void frm_Dovrel::Form_Load() {
    // These defaults in twips (3000, 2000, and a 3990 by 3210 size) apply only when [Position]
    // lacks the key. The stored size is replaced a few lines below.
    window.setLeft(static_cast<double>(ini_.readInt(ini::position, ini::formLeft, 3000)));
    window.setTop(static_cast<double>(ini_.readInt(ini::position, ini::formTop, 2000)));
    window.setSize(static_cast<double>(ini_.readInt(ini::position, ini::formWidth, 3990)),
                   static_cast<double>(ini_.readInt(ini::position, ini::formHeight, 3210)));
    // displayFlag is kept as the text "1" or "0". The check below compares it with "0", and
    // Form_Unload writes it back as it stands.
    displayFlag = text::decimal(ini_.readInt(ini::position, ini::formVisible, 1));

    for (ui::SegmentDisplay* display : {&panel.Digital1, &panel.Digital2}) {
        display->setForeColor(ui::colors::green);
        display->setText(std::string(10, ' '));
    }
    panel.placeUnitLabels();
    // A fixed small size replaces the stored one. Label7_Click later switches between this height
    // and the large size.
    window.setSize(4335, 2820);

    // All timers start disabled. Timer3 runs only if the window was stored hidden, and Timer5 only
    // after chooseMode picks a polled CI-V mode.
    MSComm2.Timer2.setInterval(500);
    MSComm2.Timer2.setEnabled(false);
    MSComm2.pollingActive = 0;
    Timer3.setInterval(18000);
    Timer3.setEnabled(false);
    Timer4.setInterval(500);
    Timer4.setEnabled(false);
    MSComm2.Timer5.setInterval(200);
    MSComm2.Timer5.setEnabled(false);

    // Watches Control+F11. A failure comes back as a message that is shown, and start-up goes on.
    if (auto failure = cvKeys_.InitializeAndStartWatching(
            std::to_string(keys::vk::control) + "," + std::to_string(keys::vk::f11), true))
        s_.messages.show(*failure, "Dovrel", style::exclamation);

    SerialPort& port = s_.port;
    const std::string settings = ini_.readText(ini::commPort, ini::settings2, "");
    if (!settings.empty()) {
        // A stored settings text that the port refuses ends start-up here, after the warning. The
        // port number, the mode, the display state and the caption are then left unset.
        if (auto failure = port.setSettings(settings)) {
            s_.messages.show(*failure, "Dovrel", style::exclamation);
            return;
        }
    }
    // A Port2 or Handshaking2 text that toInt16 does not accept leaves the port's value as it was.
    if (auto number = text::toInt16(ini_.readText(ini::commPort, ini::port2, "1")))
        port.setCommPort(*number);
    if (auto handshaking = text::toInt16(ini_.readText(ini::commPort, ini::handshaking2, "0")))
        port.setHandshaking(*handshaking);
    echoSetting = ini_.readText(ini::commPort, ini::echo2, "0");
    // With no TRXComm key the mode is 2.
    modeCode = text::decimal(ini_.readInt(ini::modeSection, ini::trxComm, 2));

    const int m = mode::number(modeCode);
    modeMenu.checkOnly(m);
    setLineForMode(m, false);
    // Only these two modes open the port at start-up.
    if (m == mode::ucxLog || m == mode::antennaCommands)
        MSComm2.openPort2();

    ReadingFields& f = MSComm2.fields;
    f.vfoAKhz = f.vfoBKhz = f.vfoCode = f.splitCode = f.ifKhz = "0";

    // Modes 1 to 9 are put into effect. Mode 0 and any number outside that range leave the port
    // side and the TRX Manager untouched.
    if (m >= 1 && m <= 9)
        applyMode();

    // The window was hidden at the last exit: the menu is left unchecked, and Timer3 minimises the
    // window after 18 s.
    if (displayFlag == "0") {
        mnu_displDovrel.setChecked(false);
        Timer3.setEnabled(true);
    } else {
        mnu_displDovrel.setChecked(true);
    }
    window.setCaption("Dovrel V " + s_.versionText);
}

void frm_Dovrel::Form_Unload() {
    // Runs only once. A later call, for example through window.onClose, returns at once.
    if (unloaded_)
        return;
    unloaded_ = true;
    window.setWindowState(ui::WindowState::Normal);
    MSComm2.Timer2.setEnabled(false);
    MSComm2.Timer5.setEnabled(false);
    trxManager.stop();
    Timer3.setEnabled(false);
    Timer4.setEnabled(false);
    // Closed also while it waits for a device that went away: nothing reopens it now.
    s_.port.setPortOpen(false);
    if (window.windowState() != ui::WindowState::Minimized) {
        ini_.holdWrites();  // one write of the file for the five values
        // Casting truncates each value to whole twips, so a left of 3000.7 is stored as 3000.
        ini_.write(ini::position, ini::formLeft,
                   text::decimal(static_cast<long long>(window.left())));
        ini_.write(ini::position, ini::formTop,
                   text::decimal(static_cast<long long>(window.top())));
        ini_.write(ini::position, ini::formWidth,
                   text::decimal(static_cast<long long>(window.width())));
        ini_.write(ini::position, ini::formHeight,
                   text::decimal(static_cast<long long>(window.height())));
        ini_.write(ini::position, ini::formVisible, displayFlag);
        ini_.commit();
    }
    // The dialog is unloaded and the window hidden before onUnloaded runs, because that callback
    // ends the program.
    comProp.unload();
    window.hide();
    if (onUnloaded)
        onUnloaded();
}

}  // namespace dovrel
