/*
 * Runs the serial settings dialog for the amplifier's port. Form_Load centres the dialog and loads
 * the port's current values, and each option button records the chosen handshake or echo as it is
 * clicked. OK applies the port number, settings and handshake, saves them under the Korvel
 * Settings keys and opens the port through the host. listPorts fills the combo with the usable
 * ports, keeping their numbers in portNumbers_ at the same index, and fills List1 with the refused
 * ones and the reason. Cancel and closing the window only hide the dialog.
 */
#include "shell/properties/frm_properties.h"

#include <algorithm>

#include "serial/port_probe.h"
#include "text/basic_text.h"

namespace korvel::controller {

namespace {

// Application and section used for every key this dialog reads and saves.
const std::string application = "Korvel";
const std::string section = "Settings";

}  // namespace

// Example: an open port number 3 gives "Comm Alpha, Port: 3 : " followed by its settings string.
std::string serialPortStateText(const SerialPort& port) {
    if (!port.portOpen())
        return "Comm Alpha: Closed";
    return "Comm Alpha, Port: " + text::decimal(port.commPort()) + " : " + port.settings();
}

frmProperties::frmProperties(SerialPort& port, SettingsStore& store, Messages& messages,
                             SerialSettingsHost& host, SerialDevices& devices)
    : optFlow{ui::OptionButton("optFlow0", &flowGroup), ui::OptionButton("optFlow1", &flowGroup),
              ui::OptionButton("optFlow2", &flowGroup), ui::OptionButton("optFlow3", &flowGroup)},
      optEcho1{ui::OptionButton("optEcho10", &echoGroup),
               ui::OptionButton("optEcho11", &echoGroup)},
      deviceChooser(devices, messages, "COM Port Settings  Alpha 87A", port.portMap()),
      port_(port),
      store_(store),
      messages_(messages),
      host_(host),
      devices_(devices) {
    Me.setCaption("COM Port Settings  Alpha 87A");
    Me.setFixedSize(true);
    Me.hide();
    layOut();
    // Each flow option stores its own index as the handshake, so the caption order must match the
    // port's handshake numbers, which LoadPropertySettings maps back the same way.
    for (std::size_t i = 0; i < optFlow.size(); ++i)
        optFlow[i].onClick = [this, i] { chosenHandshake = static_cast<std::int16_t>(i); };
    optEcho1[1].onClick = [this] { chosenEcho = true; };
    optEcho1[0].onClick = [this] { chosenEcho = false; };
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
    // Closing the window acts as Cancel.
    Me.onClose = [this] { cmdCancel_Click(); };
    // The device part follows the chosen port; a number just mapped is probed again.
    cboPort.onClick = [this] { deviceChooser.choosePort(selectedPort()); };
    // Once the chooser maps a number, the port list is rebuilt and the new number is selected.
    deviceChooser.onMapped = [this](int number) {
        listPorts();
        selectPort(number);
    };
}

void frmProperties::layOut() {
    Me.setSize(7200, 8220);
    lblPort.setCaption("COM Port:");
    lblPort.move(120, 150, 1200, 260);
    cboPort.move(1320, 120, 2400, 315);
    List1.move(120, 540, 3600, 1800);

    fraSpeed.setCaption("max. Speed");
    fraSpeed.move(3960, 60, 3000, 720);
    cboSpeed.move(150, 300, 2700, 315);

    fraFormat.setCaption("Data format");
    fraFormat.move(3960, 840, 3000, 1500);
    lblDataBits.setCaption("Databits:");
    lblDataBits.move(150, 330, 1200, 260);
    cboDataBits.move(1400, 300, 1450, 315);
    lblParity.setCaption("Parity:");
    lblParity.move(150, 720, 1200, 260);
    cboParity.move(1400, 690, 1450, 315);
    lblStopBits.setCaption("Stopbits:");
    lblStopBits.move(150, 1110, 1200, 260);
    cboStopBits.move(1400, 1080, 1450, 315);

    fraFlow.setCaption("&Protokol");
    fraFlow.move(120, 2460, 3600, 1080);
    const char* const flowCaptions[] = {"Non", "Xon/Xoff", "RTS", "Xon/RTS"};
    for (std::size_t i = 0; i < optFlow.size(); ++i) {
        optFlow[i].setCaption(flowCaptions[i]);
        optFlow[i].move(150 + 1700 * static_cast<double>(i % 2),
                        300 + 360 * static_cast<double>(i / 2), 1600, 300);
    }
    fraEcho.setCaption("&Echo1");
    fraEcho.move(3960, 2460, 3000, 1080);
    optEcho1[1].setCaption("On");
    optEcho1[1].move(150, 300, 1200, 300);
    optEcho1[0].setCaption("Off");
    optEcho1[0].move(150, 660, 1200, 300);

    deviceChooser.place(120, 3660, 6840);

    cmdOK.setCaption("OK");
    cmdOK.setGraphical(false);
    cmdOK.move(3960, 7440, 1400, 400);
    cmdCancel.setCaption("Cancel");
    cmdCancel.setGraphical(false);
    cmdCancel.move(5560, 7440, 1400, 400);
}

void frmProperties::Form_Load(double screenWidth, double screenHeight) {
    centreOnScreen(Me, screenWidth, screenHeight);
    LoadPropertySettings();
}

// If the port is open, the host's OpenCommPorts runs first, and a port still open after that is
// closed directly, before the listing.
void frmProperties::Comporttest() {
    if (port_.portOpen())
        host_.OpenCommPorts();
    if (port_.portOpen())
        port_.setPortOpen(false);
    // Only the device nodes are looked at: no device is opened, not even the amplifier's.
    listPorts();
    // A stored number that parses as int16 replaces the port's number; missing or bad text leaves
    // it unchanged.
    const auto stored = text::toInt16(store_.get(application, section, "COM-Port1", ""));
    if (stored)
        port_.setCommPort(*stored);
}

// Rebuilds both lists from scratch. Each combo item's data is its own index. lastPortIndex ends at
// the last usable port, and is unchanged if none is found.
void frmProperties::listPorts() {
    cboPort.clear();
    List1.clear();
    portNumbers_.clear();
    for (const ProbedPort& probed : probePorts(port_.portMap(), devices_, probedPorts)) {
        if (probed.usable()) {
            const long found = cboPort.listCount();
            cboPort.addItem(portEntryText(probed.number, probed.device));
            cboPort.setItemData(found, found);
            portNumbers_.push_back(probed.number);
            lastPortIndex = static_cast<std::int16_t>(found);
        } else {
            List1.addItem("No COM " + portEntryText(probed.number, probed.device) + " (" +
                          probed.why() + ")");
        }
    }
}

// An unknown number selects entry 0 and passes that entry's port to the chooser. For example, with
// portNumbers_ {1, 4} and number 7, index 0 is selected and the chooser gets 1, or 0 when the list
// is empty.
void frmProperties::selectPort(int number) {
    const auto found = std::find(portNumbers_.begin(), portNumbers_.end(), number);
    cboPort.setListIndex(found != portNumbers_.end() ? found - portNumbers_.begin() : 0);
    deviceChooser.choosePort(found != portNumbers_.end() ? number : selectedPort());
}

// Returns 0 when nothing is selected or the index is out of range; cmdOK treats 0 as keeping the
// current port.
int frmProperties::selectedPort() const {
    const long selected = cboPort.listIndex();
    return selected >= 0 && selected < static_cast<long>(portNumbers_.size())
               ? portNumbers_[static_cast<std::size_t>(selected)]
               : 0;
}

void frmProperties::LoadPropertySettings() {
    Comporttest();
    settingsBoxes().fill();
    settingsBoxes().show(port_.settings());
    deviceChooser.refresh(port_.commPort(), probedPorts);
    selectPort(port_.commPort());

    // Selecting records the choice, so the dialog state starts as the port's values.
    for (auto& option : optFlow)
        option.setValue(false);
    // A handshake outside 0 to 3 leaves all four options unset, so chosenHandshake keeps its
    // previous value.
    const int handshake = port_.handshaking();
    if (handshake >= 0 && handshake < static_cast<int>(optFlow.size()))
        optFlow[static_cast<std::size_t>(handshake)].setValue(true);
    for (auto& option : optEcho1)
        option.setValue(false);
    optEcho1[host_.echoOption() ? 1 : 0].setValue(true);
}

// An empty failure is no refusal. Otherwise the open failure is shown under the dialog's caption
// and true is returned.
bool frmProperties::refused(const Failure& failure) {
    if (!failure)
        return false;
    messages_.show(openFailureMessage(*failure, port_.device(), devices_), Me.caption(),
                   style::exclamation);
    return true;
}

void frmProperties::cmdOK_Click() {
    // Echo is applied first, so it stays even when a later step is refused.
    host_.setEchoOption(chosenEcho);

    const int oldPort = port_.commPort();
    // Example: with no selection (0) the old number is kept and the port is neither closed nor
    // reopened.
    const int newPort = selectedPort() != 0 ? selectedPort() : oldPort;
    // Close, renumber and reopen stop at the first failure. On a refusal the old number is set
    // back, the port is not reopened, nothing is saved and the dialog stays shown.
    if (newPort != oldPort) {
        const bool reopen = port_.portOpen();
        Failure failure;
        if (reopen)
            failure = port_.setPortOpen(false);
        if (!failure)
            failure = port_.setCommPort(newPort);
        if (!failure && reopen) {
            failure = port_.setPortOpen(true);
            host_.setOpenPortChecked(port_.portOpen());
        }
        if (refused(failure)) {
            port_.setCommPort(oldPort);
            return;
        }
    }

    // A refusal here returns before anything is stored, leaving the dialog shown, although a port
    // change above has already taken effect.
    if (refused(port_.setSettings(settingsBoxes().settingsText())))
        return;
    if (refused(port_.setHandshaking(chosenHandshake)))
        return;

    // Echo is saved as the text "True" or "False"; the other values are saved as decimal text.
    store_.save(application, section, "Settings1", port_.settings());
    store_.save(application, section, "COM-Port1", text::decimal(port_.commPort()));
    store_.save(application, section, "Handshaking", text::decimal(port_.handshaking()));
    store_.save(application, section, "Echo1", host_.echoOption() ? "True" : "False");

    // A device this user may not open is said so here, naming it, and the dialog stays for
    // another choice; opening it would only fail.
    if (!port_.portOpen() && devices_.check(port_.device()) == DeviceNodeState::NoPermission) {
        messages_.show(permissionMessage(port_.device()), Me.caption(), style::exclamation);
        host_.setSettingsPanel(serialPortStateText(port_));
        return;
    }
    // A closed port is opened through the host. A port still open, whether unchanged or reopened
    // above, is left as it is.
    if (!port_.portOpen())
        host_.OpenCommPorts();
    host_.setSettingsPanel(serialPortStateText(port_));
    // The dialog hides only after this full success path.
    Me.hide();
}

void frmProperties::cmdCancel_Click() {
    Me.hide();
}

}  // namespace korvel::controller
