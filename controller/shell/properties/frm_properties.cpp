#include "shell/properties/frm_properties.h"

#include <algorithm>

#include "serial/serial_settings.h"
#include "text/basic_text.h"

namespace korvel::controller {

namespace {

const std::string application = "Korvel";
const std::string section = "Settings";

const char* const dataBitsList[] = {"4", "5", "6", "7", "8"};
const char* const parityList[] = {"Even", "Odd", "None", "Mark", "Space"};
const char* const stopBitsList[] = {"1", "1.5", "2"};

char lowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string serialPortStateText(const SerialPort& port) {
    if (!port.portOpen())
        return "Comm Alpha: Closed";
    return "Comm Alpha, Port: " + text::decimal(port.commPort()) + " : " + port.settings();
}

frmProperties::frmProperties(SerialPort& port, SettingsStore& store, Messages& messages,
                             SerialSettingsHost& host)
    : optFlow{ui::OptionButton("optFlow0", &flowGroup), ui::OptionButton("optFlow1", &flowGroup),
              ui::OptionButton("optFlow2", &flowGroup), ui::OptionButton("optFlow3", &flowGroup)},
      optEcho1{ui::OptionButton("optEcho10", &echoGroup),
               ui::OptionButton("optEcho11", &echoGroup)},
      port_(port),
      store_(store),
      messages_(messages),
      host_(host) {
    Me.setCaption("COM Port Settings  Alpha 87A");
    Me.setFixedSize(true);
    Me.hide();
    layOut();
    for (std::size_t i = 0; i < optFlow.size(); ++i)
        optFlow[i].onClick = [this, i] { chosenHandshake = static_cast<std::int16_t>(i); };
    optEcho1[1].onClick = [this] { chosenEcho = true; };
    optEcho1[0].onClick = [this] { chosenEcho = false; };
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
    Me.onClose = [this] { cmdCancel_Click(); };
}

void frmProperties::layOut() {
    Me.setSize(7200, 4500);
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

    cmdOK.setCaption("OK");
    cmdOK.setGraphical(false);
    cmdOK.move(3960, 3660, 1400, 400);
    cmdCancel.setCaption("Cancel");
    cmdCancel.setGraphical(false);
    cmdCancel.move(5560, 3660, 1400, 400);
}

void frmProperties::Form_Load(double screenWidth, double screenHeight) {
    Me.setLeft(std::max(0.0, (screenWidth - Me.width()) / 2));
    Me.setTop(std::max(0.0, (screenHeight - Me.height()) / 2));
    LoadPropertySettings();
}

void frmProperties::Comporttest() {
    if (port_.portOpen())
        host_.OpenCommPorts();
    if (port_.portOpen())
        port_.setPortOpen(false);
    // The probe moves the port through every number; the port keeps the one it had.
    const int before = port_.commPort();
    cboPort.clear();
    List1.clear();
    portNumbers_.clear();
    for (int n = 1; n <= probedPorts; ++n) {
        port_.setCommPort(n);
        const std::string device = port_.device();
        port_.setPortOpen(true);
        if (port_.portOpen()) {
            const long found = cboPort.listCount();
            cboPort.addItem(text::decimal(n) + "   " + device);
            cboPort.setItemData(found, found);
            portNumbers_.push_back(n);
            lastPortIndex = static_cast<std::int16_t>(found);
            port_.setPortOpen(false);
        } else {
            List1.addItem("No COM " + text::decimal(n) + "   " + device);
        }
    }
    port_.setCommPort(before);
}

void frmProperties::fillLists() {
    cboSpeed.clear();
    for (long speed : SerialSettings::speeds())
        cboSpeed.addItem(text::decimal(speed));
    cboDataBits.clear();
    for (const char* bits : dataBitsList)
        cboDataBits.addItem(bits);
    cboParity.clear();
    for (const char* parity : parityList)
        cboParity.addItem(parity);
    cboStopBits.clear();
    for (const char* bits : stopBitsList)
        cboStopBits.addItem(bits);
}

void frmProperties::preselectFromSettings(const std::string& s) {
    const long length = static_cast<long>(s.size());
    const long x = text::contains(s, ".") ? 2 : 0;
    cboSpeed.setText(text::left(s, length - x - 6));
    cboParity.setListIndex(-1);
    const std::string parity = length - x - 4 >= 1 ? text::mid(s, length - x - 4, 1) : "";
    if (parity.size() == 1 && text::contains("eonms", std::string(1, lowerLetter(parity[0])))) {
        for (long i = 0; i < cboParity.listCount(); ++i)
            if (lowerLetter(cboParity.list(i)[0]) == lowerLetter(parity[0]))
                cboParity.setListIndex(i);
    }
    cboDataBits.setText(length - x - 2 >= 1 ? text::mid(s, length - x - 2, 1) : "");
    cboStopBits.setText(text::right(s, x + 1));
}

void frmProperties::LoadPropertySettings() {
    Comporttest();
    fillLists();
    preselectFromSettings(port_.settings());

    const auto current = std::find(portNumbers_.begin(), portNumbers_.end(), port_.commPort());
    cboPort.setListIndex(current != portNumbers_.end() ? current - portNumbers_.begin() : 0);

    // Selecting records the choice, so the dialog state starts as the port's values.
    for (auto& option : optFlow)
        option.setValue(false);
    const int handshake = port_.handshaking();
    if (handshake >= 0 && handshake < static_cast<int>(optFlow.size()))
        optFlow[static_cast<std::size_t>(handshake)].setValue(true);
    for (auto& option : optEcho1)
        option.setValue(false);
    optEcho1[host_.echoOption() ? 1 : 0].setValue(true);
}

bool frmProperties::refused(const Failure& failure) {
    if (!failure)
        return false;
    messages_.show(*failure, Me.caption(), style::exclamation);
    return true;
}

void frmProperties::cmdOK_Click() {
    host_.setEchoOption(chosenEcho);

    const int oldPort = port_.commPort();
    const long selected = cboPort.listIndex();
    const int newPort = selected >= 0 && selected < static_cast<long>(portNumbers_.size())
                            ? portNumbers_[static_cast<std::size_t>(selected)]
                            : oldPort;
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

    const std::string settings =
        text::trim(cboSpeed.text()) + "," + text::left(cboParity.text(), 1) + "," +
        text::trim(cboDataBits.text()) + "," + text::trim(cboStopBits.text());
    if (refused(port_.setSettings(settings)))
        return;
    if (refused(port_.setHandshaking(chosenHandshake)))
        return;

    store_.save(application, section, "Settings1", port_.settings());
    store_.save(application, section, "COM-Port1", text::decimal(port_.commPort()));
    store_.save(application, section, "Handshaking", text::decimal(port_.handshaking()));
    store_.save(application, section, "Echo1", host_.echoOption() ? "True" : "False");

    if (!port_.portOpen())
        host_.OpenCommPorts();
    host_.setSettingsPanel(serialPortStateText(port_));
    Me.hide();
}

void frmProperties::cmdCancel_Click() {
    Me.hide();
}

}  // namespace korvel::controller
