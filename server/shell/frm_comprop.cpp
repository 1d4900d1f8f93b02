#include "shell/frm_comprop.h"

#include "shell/dovrel_ini.h"
#include "text/basic_text.h"

namespace dovrel {

using namespace korvel;
namespace text = korvel::text;

namespace {

const char* const speeds[] = {"110",   "300",    "600",    "1200",  "2400",  "4800",
                              "9600",  "14400",  "19200",  "28800", "38400", "56000",
                              "57600", "115200", "128000", "256000"};
const char* const dataBits[] = {"4", "5", "6", "7", "8"};
const char* const parities[] = {"Even", "Odd", "None", "Mark", "Space"};
const char* const stopBits[] = {"1", "1.5", "2"};

bool readsAsTrue(const std::string& value) {
    const std::string t = text::upper(text::trim(value));
    return t == "TRUE" || text::numberValue(t) != 0;
}

}  // namespace

frm_ComProp::frm_ComProp(Context context) : c_(std::move(context)) {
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
}

void frm_ComProp::layout() {
    window.setSize(4875, 4560);
    Label8.setCaption("Commport:");
    Label8.move(240, 240, 1000, 255);
    cboPort2.move(1320, 180, 1500, 315);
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
        optFlow2[i].move(240 + 1080.0 * static_cast<double>(i), 2700, 1020, 255);
    }
    cmdOK.setCaption("OK");
    cmdOK.move(1080, 3480, 1200, 420);
    cmdCancel.setCaption("Cancel");
    cmdCancel.move(2520, 3480, 1200, 420);
}

void frm_ComProp::warn(const std::string& description) {
    c_.messages.show(description, "Dovrel", style::exclamation);
}

void frm_ComProp::show() {
    ensureLoaded();
    window.show();
}

void frm_ComProp::ensureLoaded() {
    if (loaded_)
        return;
    loaded_ = true;
    window.setLeft((screenWidth_ - window.width()) / 2);
    window.setTop((screenHeight_ - window.height()) / 2);
    LoadPropertySettings2();
}

void frm_ComProp::unload() {
    loaded_ = false;
    window.hide();
    for (ui::ListControl* list : {&cboPort2, &cboSpeed2, &cboDataBits2, &cboParity2, &cboStopBits2})
        list->clear();
    for (auto& option : optEcho2)
        option.setValue(false);
    for (auto& option : optFlow2)
        option.setValue(false);
    lastPortIndex = -1;
}

void frm_ComProp::Comporttest() {
    SerialPort& port = c_.port;
    if (port.portOpen())
        c_.openPort2();
    const int before = port.commPort();
    for (int n = 1; n <= 20; ++n) {
        if (port.setCommPort(n))
            continue;
        if (port.setPortOpen(true))
            continue;
        // The number with the device it stands for, as the port map says.
        cboPort2.addItem(text::decimal(n) + "   " + port.device());
        cboPort2.setItemData(cboPort2.listCount() - 1, n);
        lastPortIndex = static_cast<int>(cboPort2.listCount() - 1);
        port.setPortOpen(false);
    }
    portText = text::decimal(c_.ini.readInt(ini::commPort, ini::port2, 1));
    // A stored number the port refuses leaves the port where it was before the probe.
    auto number = text::toInt16(portText);
    if (!number || port.setCommPort(*number))
        port.setCommPort(before);
}

void frm_ComProp::LoadPropertySettings2() {
    Comporttest();
    cboSpeed2.clear();
    for (const char* s : speeds)
        cboSpeed2.addItem(s);
    cboDataBits2.clear();
    for (const char* s : dataBits)
        cboDataBits2.addItem(s);
    cboParity2.clear();
    for (const char* s : parities)
        cboParity2.addItem(s);
    cboStopBits2.clear();
    for (const char* s : stopBits)
        cboStopBits2.addItem(s);

    const std::string s = c_.port.settings();
    const long length = static_cast<long>(s.size());
    const long x = text::contains(s, ".") ? 2 : 0;
    cboSpeed2.setText(text::left(s, length - 6 - x));
    // The letter is read in either case: OK stores it upper-case.
    const std::string parity = text::upper(text::mid(s, length - 4 - x, 1));
    const char* names[] = {"E", "O", "N", "M", "S"};
    for (long i = 0; i < 5; ++i)
        if (parity == names[i])
            cboParity2.setListIndex(i);
    cboDataBits2.setText(text::mid(s, length - 2 - x, 1));
    cboStopBits2.setText(text::right(s, 1 + x));

    long chosen = 0;
    for (long i = 0; i <= lastPortIndex; ++i) {
        cboPort2.setListIndex(i);
        if (cboPort2.itemData(i) == c_.port.commPort())
            chosen = i;
    }
    cboPort2.setListIndex(chosen);

    const int handshaking = c_.port.handshaking();
    if (handshaking >= 0 && handshaking < static_cast<int>(optFlow2.size())) {
        optFlow2[static_cast<std::size_t>(handshaking)].setValue(true);
        handshakingText = text::decimal(handshaking);
    }
    optEcho2[readsAsTrue(c_.echoSetting) ? 1 : 0].setValue(true);
    echoFlag = readsAsTrue(c_.echoSetting);
}

void frm_ComProp::Port2activate() {
    ensureLoaded();
    SerialPort& port = c_.port;
    c_.echoSetting = echoFlag ? "True" : "False";

    if (cboPort2.listIndex() < 0) {
        warn("No serial port is selected: no port from 1 to 20 could be opened.");
        return;
    }
    const int newPort = static_cast<int>(cboPort2.itemData(cboPort2.listIndex()));
    const int oldPort = port.commPort();
    if (newPort != oldPort) {
        const bool wasOpen = port.portOpen();
        if (wasOpen)
            port.setPortOpen(false);
        if (auto failure = port.setCommPort(newPort)) {
            warn(*failure);
            port.setCommPort(oldPort);
            return;
        }
        if (wasOpen)
            port.setPortOpen(true);
    }

    const std::string settings =
        text::trim(cboSpeed2.text()) + "," + text::left(cboParity2.text(), 1) + "," +
        text::trim(cboDataBits2.text()) + "," + text::trim(cboStopBits2.text());
    if (auto failure = port.setSettings(settings)) {
        warn(*failure);
        return;
    }
    auto handshaking = text::toInt16(handshakingText);
    if (auto failure = port.setHandshaking(handshaking ? *handshaking : -1)) {
        warn(*failure);
        return;
    }

    c_.ini.write(ini::commPort, ini::settings2, port.settings());
    c_.ini.write(ini::commPort, ini::handshaking2, handshakingText);
    c_.ini.write(ini::commPort, ini::echo2, c_.echoSetting);
    c_.ini.write(ini::commPort, ini::port2, text::decimal(port.commPort()));

    if (!port.portOpen()) {
        if (auto failure = port.setPortOpen(true))
            warn(*failure);
    }
    if (port.portOpen()) {
        c_.stbr1.setPanelText("Settings2", "Comm TRX, Port: " + text::decimal(port.commPort()) +
                                               " : " + port.settings());
        c_.stbr1.setPanelText("PortIndication", "open");
    } else {
        c_.stbr1.setPanelText("Settings2", "Port closed ");
        c_.stbr1.setPanelText("PortIndication", "closed");
    }
    unload();
}

}  // namespace dovrel
