/*
 * Runs the transceiver-port settings dialog. Loading happens once until unload: it centres the
 * window, probes ports 1 to 20 through Comporttest and listPorts, fills the format boxes from the
 * port's settings, and marks the port's handshaking and the echo setting. Option buttons and the
 * port list only record choices in dialog state (echoFlag, handshakingText, the list index).
 * Port2activate, run by OK, applies these to the shared port, writes them to Dovrel.ini, stores
 * the CI-V address, opens the port, updates the status bar and unloads. Cancel and closing the
 * window just unload, which clears every box.
 */
#include "shell/frm_comprop.h"

#include <initializer_list>

#include "protocols/civ_frames.h"
#include "serial/port_probe.h"
#include "shell/dovrel_ini.h"
#include "text/basic_text.h"

namespace dovrel {

using namespace korvel;
namespace text = korvel::text;

namespace {
// The highest port number probed. The no-port warning in Port2activate quotes the same range of 1
// to 20.
constexpr int probedPorts = 20;
}  // namespace

// deviceChooser is declared before c_, so it is built while context is still whole, before c_
// takes the moved context.
frm_ComProp::frm_ComProp(Context context)
    : deviceChooser(context.devices, context.messages, "Dovrel", context.port.portMap()),
      c_(std::move(context)) {
    window.setCaption("Comm Port Settings TRX ");
    window.setFixedSize(true);
    window.hide();
    window.onClose = [this] { unload(); };
    layout();
    for (std::size_t i = 0; i < optEcho2.size(); ++i)
        optEcho2[i].onClick = [this, i] { echoFlag = i == 1; };
    for (std::size_t i = 0; i < optFlow2.size(); ++i)
        optFlow2[i].onClick = [this, i] { handshakingText = text::decimal(static_cast<long>(i)); };
    cmdOK.onClick = [this] { Port2activate(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
    // The device part follows the chosen port; a number just mapped is probed again.
    cboPort2.onClick = [this] {
        // An index of -1 means nothing is chosen, and the device part is left as it is.
        const long index = cboPort2.listIndex();
        if (index >= 0)
            deviceChooser.choosePort(static_cast<int>(cboPort2.itemData(index)));
    };
    // Once the chooser maps a number to a device, the list is rebuilt so the new port shows and is
    // selected.
    deviceChooser.onMapped = [this](int number) {
        listPorts();
        selectPort(number);
    };
}

void frm_ComProp::layout() {
    window.setSize(4875, 8220);
    Label8.setCaption("Commport:");
    Label8.move(240, 240, 1000, 255);
    cboPort2.move(1320, 180, 1500, 315);
    lblCivAddress.setCaption("CI-V addr:");
    lblCivAddress.move(2940, 240, 1120, 255);
    txtCivAddress.move(4080, 180, 600, 315);
    // Both the label and the box get the same tooltip.
    for (ui::Control* control : std::initializer_list<ui::Control*>{&lblCivAddress, &txtCivAddress})
        control->setToolTip(
            "The Icom radio's CI-V address in hexadecimal (IC-7300 94, IC-705 A4, IC-9700 A2, "
            "IC-7610 98); empty: the address of the chosen radio");
    frameSpeed.setCaption("max Speed");
    frameSpeed.move(120, 660, 2160, 780);
    cboSpeed2.move(240, 960, 1800, 315);
    frameFormat.setCaption("Data format");
    frameFormat.move(2400, 660, 2280, 1500);
    Label7.setCaption("Databits:");
    Label7.move(2520, 960, 960, 255);
    cboDataBits2.move(3540, 900, 960, 315);
    Label6.setCaption("Parity:");
    Label6.move(2520, 1380, 960, 255);
    cboParity2.move(3540, 1320, 960, 315);
    Label2.setCaption("Stopbits:");
    Label2.move(2520, 1800, 960, 255);
    cboStopBits2.move(3540, 1740, 960, 315);
    frameEcho.setCaption("&Echo2");
    frameEcho.move(120, 1560, 2160, 660);
    optEcho2[0].setCaption("Off");
    optEcho2[0].move(240, 1860, 840, 255);
    optEcho2[1].setCaption("On");
    optEcho2[1].move(1200, 1860, 840, 255);
    frameFlow.setCaption("&Protokol");
    frameFlow.move(120, 2340, 4560, 960);
    const char* flows[] = {"Non", "Xon/Xoff", "RTS", "Xon/RTS"};
    for (std::size_t i = 0; i < optFlow2.size(); ++i) {
        optFlow2[i].setCaption(flows[i]);
        // The four options sit 1080 twips apart, at lefts of 240, 1320, 2400 and 3480.
        optFlow2[i].move(240 + 1080.0 * static_cast<double>(i), 2700, 1020, 255);
    }
    deviceChooser.place(120, 3420, 4635);
    cmdOK.setCaption("OK");
    cmdOK.move(1080, 7200, 1200, 420);
    cmdCancel.setCaption("Cancel");
    cmdCancel.move(2520, 7200, 1200, 420);
}

void frm_ComProp::warn(const std::string& description) {
    c_.messages.show(description, "Dovrel", style::exclamation);
}

void frm_ComProp::show() {
    ensureLoaded();
    window.show();
}

void frm_ComProp::ensureLoaded() {
    // The guard keeps a second show from probing again and resetting the boxes while the dialog is
    // loaded.
    if (loaded_)
        return;
    loaded_ = true;
    centreOnScreen(window, screenWidth_, screenHeight_);
    LoadPropertySettings2();
}

void frm_ComProp::unload() {
    // Clearing loaded_ makes the next show reload from the port and Dovrel.ini.
    loaded_ = false;
    window.hide();
    for (ui::ListControl* list : {&cboPort2, &cboSpeed2, &cboDataBits2, &cboParity2, &cboStopBits2})
        list->clear();
    deviceChooser.clear();
    for (auto& option : optEcho2)
        option.setValue(false);
    for (auto& option : optFlow2)
        option.setValue(false);
    txtCivAddress.setText("");
    // -1 marks an empty port list for selectPort and Port2activate.
    lastPortIndex = -1;
}

void frm_ComProp::Comporttest() {
    SerialPort& port = c_.port;
    // openPort2 toggles the port, so an open port is first closed through it. If it is still open
    // after that, it is closed here directly.
    if (port.portOpen())
        c_.openPort2();
    if (port.portOpen())
        port.setPortOpen(false);
    // Only the device nodes are looked at: no device is opened, not even the transceiver's.
    listPorts();
    // The stored Port2 as a number, with 1 when the key is missing.
    portText = text::decimal(c_.ini.readInt(ini::commPort, ini::port2, 1));
    // A stored number the port refuses leaves the port's number as it was.
    if (auto number = text::toInt16(portText))
        port.setCommPort(*number);
}

void frm_ComProp::listPorts() {
    cboPort2.clear();
    lastPortIndex = -1;
    // Ports the probe finds unusable are skipped. Each entry's item data holds its port number,
    // and lastPortIndex ends at the last entry added, or -1 if none was added.
    for (const ProbedPort& probed : probePorts(c_.port.portMap(), c_.devices, probedPorts)) {
        if (!probed.usable())
            continue;
        cboPort2.addItem(portEntryText(probed.number, probed.device));
        cboPort2.setItemData(cboPort2.listCount() - 1, probed.number);
        lastPortIndex = static_cast<int>(cboPort2.listCount() - 1);
    }
}

void frm_ComProp::selectPort(int number) {
    long chosen = 0;
    // Keeps the last entry whose port matches and falls back to entry 0 otherwise. For example,
    // with ports 1, 3 and 5 listed and number 4 asked for, port 1 is selected and passed to the
    // chooser. With an empty list, the index becomes -1 and the chooser gets number itself.
    for (long i = 0; i <= lastPortIndex; ++i) {
        cboPort2.setListIndex(i);
        if (cboPort2.itemData(i) == number)
            chosen = i;
    }
    cboPort2.setListIndex(lastPortIndex >= 0 ? chosen : -1);
    deviceChooser.choosePort(lastPortIndex >= 0 ? static_cast<int>(cboPort2.itemData(chosen))
                                                : number);
}

void frm_ComProp::LoadPropertySettings2() {
    Comporttest();
    settingsBoxes().fill();
    settingsBoxes().show(c_.port.settings());
    deviceChooser.refresh(c_.port.commPort(), probedPorts);
    selectPort(c_.port.commPort());

    const int handshaking = c_.port.handshaking();
    // A handshaking value outside 0 to 3 leaves every flow option clear and handshakingText as it
    // was.
    if (handshaking >= 0 && handshaking < static_cast<int>(optFlow2.size())) {
        optFlow2[static_cast<std::size_t>(handshaking)].setValue(true);
        handshakingText = text::decimal(handshaking);
    }
    // An echo text that booleanValue cannot read counts as off.
    echoFlag = text::booleanValue(c_.echoSetting).value_or(false);
    optEcho2[echoFlag ? 1 : 0].setValue(true);
    txtCivAddress.setText(c_.ini.readText(ini::modeSection, ini::civAddress, ""));
}

void frm_ComProp::storeCivAddress() {
    const std::string typed = text::trim(txtCivAddress.text());
    // An empty box writes an empty address only when one is stored. It then tells the window,
    // through nullopt, to use the mode's own address.
    if (typed.empty()) {
        if (!c_.ini.readText(ini::modeSection, ini::civAddress, "").empty())
            c_.ini.write(ini::modeSection, ini::civAddress, "");
        if (c_.civAddressChanged)
            c_.civAddressChanged(std::nullopt);
        return;
    }
    const auto address = civ::parseAddress(typed);
    if (!address) {
        // A whole paste in the box is quoted by its beginning.
        const std::string shown = typed.size() > 20 ? typed.substr(0, 20) + "..." : typed;
        warn("\"" + shown +
             "\" is no CI-V address: give two hexadecimal digits, such as 94 for an IC-7300. "
             "The address stays as it was.");
        return;
    }
    // The address is stored in the form addressText gives it, not as typed.
    c_.ini.write(ini::modeSection, ini::civAddress, civ::addressText(*address));
    if (c_.civAddressChanged)
        c_.civAddressChanged(address);
}

void frm_ComProp::Port2activate() {
    ensureLoaded();
    SerialPort& port = c_.port;
    // The window's shared echo text is set before any check, so it changes even when a later step
    // fails.
    c_.echoSetting = echoFlag ? "True" : "False";

    // With an empty list nothing is applied and the dialog stays loaded.
    if (cboPort2.listIndex() < 0) {
        warn("No serial port is selected: no port from 1 to 20 could be opened.");
        return;
    }
    const int newPort = static_cast<int>(cboPort2.itemData(cboPort2.listIndex()));
    const int oldPort = port.commPort();
    // The port is renumbered only when the chosen number differs. A number the port refuses is
    // reported, and the old number is set back.
    if (newPort != oldPort) {
        const bool wasOpen = port.portOpen();
        if (wasOpen)
            port.setPortOpen(false);
        if (auto failure = port.setCommPort(newPort)) {
            warn(*failure);
            port.setCommPort(oldPort);
            return;
        }
        // A reopen that fails leaves the port closed; the open below reports it.
        if (wasOpen)
            port.setPortOpen(true);
    }

    // Every refusal returns before the writes below, so Dovrel.ini keeps its old values and the
    // dialog stays open.
    if (auto failure = port.setSettings(settingsBoxes().settingsText())) {
        warn(*failure);
        return;
    }
    auto handshaking = text::toInt16(handshakingText);
    // A handshakingText that toInt16 cannot read is passed as -1.
    if (auto failure = port.setHandshaking(handshaking ? *handshaking : -1)) {
        warn(*failure);
        return;
    }

    // Stores the settings as the port reports them after applying the boxes' text.
    c_.ini.write(ini::commPort, ini::settings2, port.settings());
    c_.ini.write(ini::commPort, ini::handshaking2, handshakingText);
    c_.ini.write(ini::commPort, ini::echo2, c_.echoSetting);
    c_.ini.write(ini::commPort, ini::port2, text::decimal(port.commPort()));
    // An address that is no CI-V address is only reported; the port open below still runs.
    storeCivAddress();

    if (!port.portOpen()) {
        // portOpened runs only when the open here succeeds. A failure is reported with the device
        // and the serial devices present.
        if (auto failure = port.setPortOpen(true))
            warn(openFailureMessage(*failure, port.device(), c_.devices));
        else if (c_.portOpened)
            c_.portOpened();
    }
    // The status bar shows the state after the open attempt, whether or not it succeeded.
    if (port.portOpen()) {
        c_.stbr1.setPanelText("Settings2", "Comm TRX, Port: " + text::decimal(port.commPort()) +
                                               " : " + port.settings());
        c_.stbr1.setPanelText("PortIndication", "open");
    } else {
        c_.stbr1.setPanelText("Settings2", "Port closed ");
        c_.stbr1.setPanelText("PortIndication", "closed");
    }
    // Unloads in every case that reaches here, including a failed open.
    unload();
}

}  // namespace dovrel
