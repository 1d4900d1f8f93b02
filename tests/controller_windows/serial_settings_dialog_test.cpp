// The serial settings dialog: finding the ports 1 to 20 from their device nodes without
// opening any device, the preselection from the port's settings string, OK with its stores and
// error handling, Cancel leaving the port alone, and mapping a port number to a device
// present in ports.ini.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "serial/fake_serial_devices.h"
#include "serial/fake_serial_port.h"
#include "shell/properties/frm_properties.h"
#include "temp_folder.h"

namespace korvel::controller {
namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class KorvelPropertiesDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        port.setCommPort(3);
        port.setSettings("9600,n,8,1");
        // Three ports with a device behind them; port 2's device is not open to this user.
        devices.others = DeviceNodeState::Missing;
        for (const char* usable : {"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyS5"})
            devices.nodes[usable] = DeviceNodeState::Usable;
        devices.nodes["/dev/ttyS1"] = DeviceNodeState::NoPermission;
    }
    void open() { dialog.Form_Load(28800, 16200); }
    std::string stored(const std::string& key) const {
        return store.get("Korvel", "Settings", key, "<absent>");
    }

    testing::TempFolder folder{"korvel-properties"};
    std::string portsIni = folder.path() + "/ports.ini";
    FakeSerialPort port{PortMap(portsIni)};
    FakeSerialDevices devices;
    MemorySettingsStore store;
    RecordingMessages messages;
    RecordingSerialSettingsHost host{port};
    frmProperties dialog{port, store, messages, host, devices};
};

TEST_F(KorvelPropertiesDialog, ProbingReadsTheNodesOpensNothingAndKeepsTheNumber) {
    port.setPortOpen(true);
    const int opensBefore = port.openCount();
    open();
    dialog.Me.show();
    EXPECT_EQ(host.toggles, 1);  // the open port was closed through the main window
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(port.openCount(), opensBefore);
    EXPECT_GE(devices.checks, 20);
    EXPECT_EQ(port.commPort(), 3);
    ASSERT_EQ(dialog.cboPort.listCount(), 3);
    EXPECT_EQ(dialog.cboPort.list(0), "1   /dev/ttyS0");
    EXPECT_EQ(dialog.cboPort.list(2), "6   /dev/ttyS5");
    EXPECT_EQ(dialog.cboPort.itemData(2), 2);
    EXPECT_EQ(dialog.lastPortIndex, 2);
    ASSERT_EQ(dialog.List1.listCount(), 17);
    EXPECT_EQ(dialog.List1.list(0), "No COM 2   /dev/ttyS1 (no permission (group dialout))");
    EXPECT_EQ(dialog.List1.list(1), "No COM 4   /dev/ttyS3 (not present)");
    EXPECT_EQ(dialog.cboPort.text(), "3   /dev/ttyS2");
    EXPECT_EQ(dialog.Me.left(), (28800 - dialog.Me.width()) / 2);

    // Cancel leaves port number, settings and store as they were; the port stays closed.
    dialog.cmdCancel.click();
    EXPECT_FALSE(dialog.Me.visible());
    EXPECT_EQ(port.commPort(), 3);
    EXPECT_EQ(port.settings(), "9600,n,8,1");
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(port.openCount(), opensBefore);
    EXPECT_EQ(stored("COM-Port1"), "<absent>");
}

TEST_F(KorvelPropertiesDialog, PreselectionFollowsTheSettingsString) {
    struct Case {
        const char* settings;
        int handshake;
        bool echo;
        const char *speed, *parity, *dataBits, *stopBits;
    };
    const Case cases[] = {
        {"9600,n,8,1", 0, false, "9600", "None", "8", "1"},
        {"19200,o,7,1.5", 2, true, "19200", "Odd", "7", "1.5"},
        {"9600,M,8,2", 3, false, "9600", "Mark", "8", "2"},
        {"115200,E,7,1", 1, true, "115200", "Even", "7", "1"},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(port.setSettings(c.settings)) << c.settings;
        port.setHandshaking(c.handshake);
        host.echo = c.echo;
        open();
        EXPECT_EQ(dialog.cboSpeed.text(), c.speed) << c.settings;
        EXPECT_EQ(dialog.cboParity.text(), c.parity) << c.settings;
        EXPECT_EQ(dialog.cboDataBits.text(), c.dataBits) << c.settings;
        EXPECT_EQ(dialog.cboStopBits.text(), c.stopBits) << c.settings;
        EXPECT_TRUE(dialog.optFlow[static_cast<std::size_t>(c.handshake)].value()) << c.settings;
        EXPECT_EQ(dialog.chosenHandshake, c.handshake) << c.settings;
        EXPECT_TRUE(dialog.optEcho1[c.echo ? 1 : 0].value()) << c.settings;
        EXPECT_EQ(dialog.chosenEcho, c.echo) << c.settings;
    }
}

TEST_F(KorvelPropertiesDialog, OkAppliesStoresAndReopens) {
    open();
    dialog.Me.show();
    dialog.cmdOK.click();
    EXPECT_FALSE(dialog.Me.visible());
    EXPECT_TRUE(port.portOpen());
    EXPECT_EQ(stored("Settings1"), "9600,N,8,1");
    EXPECT_EQ(stored("COM-Port1"), "3");
    EXPECT_EQ(stored("Handshaking"), "0");
    EXPECT_EQ(stored("Echo1"), "False");
    EXPECT_EQ(host.settingsPanel, "Comm Alpha, Port: 3 : 9600,N,8,1");

    // Another port, Mark parity, RTS, echo on -> off.
    host.echo = true;
    open();
    EXPECT_FALSE(port.portOpen());
    dialog.cboPort.setListIndex(2);
    dialog.cboParity.setText("Mark");
    dialog.cboSpeed.setText(" 38400 ");
    dialog.optFlow[2].click();
    dialog.optEcho1[0].click();
    dialog.cmdOK.click();
    EXPECT_EQ(port.commPort(), 6);
    EXPECT_TRUE(port.portOpen());
    EXPECT_EQ(port.handshaking(), 2);
    EXPECT_FALSE(host.echo);
    EXPECT_EQ(stored("Settings1"), "38400,M,8,1");
    EXPECT_EQ(stored("COM-Port1"), "6");
    EXPECT_EQ(stored("Handshaking"), "2");
    EXPECT_EQ(stored("Echo1"), "False");
    EXPECT_EQ(host.settingsPanel, "Comm Alpha, Port: 6 : 38400,M,8,1");
}

TEST_F(KorvelPropertiesDialog, RefusedValuesKeepTheDialogOpen) {
    open();
    dialog.Me.show();
    dialog.cboSpeed.setText("fast");
    dialog.cmdOK.click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].style, style::exclamation);
    EXPECT_FALSE(messages.shown[0].text.empty());
    EXPECT_TRUE(dialog.Me.visible());
    EXPECT_EQ(port.settings(), "9600,n,8,1");
    EXPECT_EQ(stored("Settings1"), "<absent>");
    EXPECT_FALSE(port.portOpen());
}

TEST_F(KorvelPropertiesDialog, NoPortOpensAndCancelStillWorks) {
    devices.nodes.clear();
    open();
    dialog.Me.show();
    EXPECT_EQ(dialog.cboPort.listCount(), 0);
    EXPECT_EQ(dialog.cboPort.listIndex(), -1);
    EXPECT_EQ(dialog.List1.listCount(), 20);
    dialog.cmdCancel.click();
    EXPECT_FALSE(dialog.Me.visible());
    EXPECT_EQ(port.commPort(), 3);
    EXPECT_EQ(stored("COM-Port1"), "<absent>");
}

// A newcomer's USB adapter: listed with what the system says of it, mapped to a port number
// under its by-id name, and then offered as that port; ports.ini keeps everything else.
TEST_F(KorvelPropertiesDialog, MappingAPortToADevicePresentWritesPortsIni) {
    const std::string byId = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2-if00-port0";
    const std::string before = "; written by hand\n[Ports]\n2=/dev/ttyACM9\n\n[Other]\n7=x\n";
    folder.write("ports.ini", before);
    devices.devices = {{byId, "/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A1B2"},
                       {"/dev/ttyS0", "/dev/ttyS0", "", "", ""}};
    devices.nodes[byId] = DeviceNodeState::Usable;
    open();
    const auto& list = dialog.deviceChooser.lstDevices;
    ASSERT_EQ(list.listCount(), 2);
    EXPECT_EQ(list.list(0), byId + " (/dev/ttyUSB0)   FT232R USB UART, FTDI, A1B2");
    EXPECT_EQ(list.list(1), "/dev/ttyS0");
    EXPECT_EQ(dialog.deviceChooser.cboMapPort.text(), "3");  // follows the chosen port
    dialog.cboPort.setListIndex(0);
    EXPECT_EQ(dialog.deviceChooser.cboMapPort.text(), "1");
    EXPECT_EQ(list.listIndex(), 1);  // port 1 is /dev/ttyS0

    dialog.deviceChooser.cboMapPort.setText("7");
    dialog.deviceChooser.lstDevices.setListIndex(0);
    dialog.deviceChooser.cmdMapPort.click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(fileText(portsIni),
              "; written by hand\n[Ports]\n2=/dev/ttyACM9\n7=" + byId + "\n\n[Other]\n7=x\n");
    EXPECT_EQ(dialog.cboPort.text(), "7   " + byId);
    EXPECT_EQ(port.openCount(), 0);

    dialog.cmdOK.click();
    EXPECT_EQ(port.commPort(), 7);
    EXPECT_EQ(port.lastDevice(), byId);
    EXPECT_EQ(stored("COM-Port1"), "7");
}

// A device this user may not open: listed as such, explained when it is mapped and again on
// OK, naming the device and the group; OK then opens nothing and the dialog stays.
TEST_F(KorvelPropertiesDialog, ADeviceWithoutPermissionIsExplained) {
    const std::string byId = "/dev/serial/by-id/usb-Prolific_PL2303-if00-port0";
    devices.nodes = {{byId, DeviceNodeState::NoPermission}};
    devices.devices = {{byId, "/dev/ttyUSB1", "PL2303", "Prolific", ""}};
    open();
    dialog.Me.show();
    EXPECT_EQ(dialog.deviceChooser.lstDevices.list(0),
              byId + " (/dev/ttyUSB1)   PL2303, Prolific - no permission (group dialout)");
    dialog.deviceChooser.lstDevices.setListIndex(0);
    dialog.deviceChooser.cmdMapPort.click();  // for port 3, the amplifier's
    EXPECT_EQ(PortMap(portsIni).device(3), byId);
    EXPECT_EQ(dialog.cboPort.listCount(), 0);
    EXPECT_EQ(dialog.List1.list(2), "No COM 3   " + byId + " (no permission (group dialout))");

    dialog.cmdOK.click();
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const auto& shown : messages.shown) {
        EXPECT_NE(shown.text.find(byId), std::string::npos) << shown.text;
        EXPECT_NE(shown.text.find("dialout"), std::string::npos) << shown.text;
    }
    EXPECT_TRUE(dialog.Me.visible());
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(port.openCount(), 0);
    EXPECT_EQ(host.settingsPanel, "Comm Alpha: Closed");
}

// Ports mapped to network lines are offered as they are written, without a connect; a
// mistyped one is listed with the ports that cannot be used, saying why.
TEST_F(KorvelPropertiesDialog, NetworkLinesAreOfferedWithoutConnecting) {
    folder.write("ports.ini", "[Ports]\n4=shack:30x1\n5=shack.example.org:3005\n");
    open();
    EXPECT_EQ(dialog.cboPort.list(2), "5   shack.example.org:3005");
    EXPECT_EQ(dialog.List1.list(1), "No COM 4   shack:30x1 (not a host:port network line)");
    EXPECT_EQ(port.openCount(), 0);
    dialog.cboPort.setListIndex(2);
    EXPECT_TRUE(dialog.deviceChooser.lblLineNote.visible());
    EXPECT_EQ(dialog.deviceChooser.txtNetworkLine.text(), "shack.example.org:3005");
    dialog.cmdOK.click();
    EXPECT_EQ(port.lastDevice(), "shack.example.org:3005");
    EXPECT_EQ(stored("COM-Port1"), "5");
}

}  // namespace
}  // namespace korvel::controller
