// Dovrel's port dialog on its own: the ports found from their device nodes with no device
// opened (the transceiver port only closed), the map of a port number to a device present
// written to ports.ini with its other lines kept, and an open refused for want of permission
// explained naming the device and the dialout group.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "serial/fake_serial_devices.h"
#include "serial/fake_serial_port.h"
#include "shell/frm_comprop.h"
#include "temp_folder.h"

namespace dovrel {
namespace {

using namespace korvel;

class PortDialog : public ::testing::Test {
  protected:
    PortDialog() {
        devices.others = DeviceNodeState::Missing;
        devices.nodes = {{"/dev/ttyS0", DeviceNodeState::Usable},
                         {"/dev/ttyS3", DeviceNodeState::Usable},
                         {"/dev/ttyS4", DeviceNodeState::NoPermission}};
    }
    std::string portsIniText() const {
        std::ifstream in(folder.path() + "/ports.ini");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    korvel::testing::TempFolder folder{"dovrel-comprop"};
    FakeSerialPort port{PortMap(folder.path() + "/ports.ini")};
    FakeSerialDevices devices;
    ProfileFile ini{folder.path() + "/Dovrel.ini"};
    RecordingMessages messages;
    ui::StatusBar stbr1{"stbr1"};
    std::string echoSetting = "0";
    int toggles = 0;
    int openings = 0;
    std::vector<std::optional<unsigned char>> addresses;
    frm_ComProp dialog{{port, ini, messages, stbr1, echoSetting,
                        [this] {
                            ++toggles;
                            port.setPortOpen(!port.portOpen());
                        },
                        devices, [this] { ++openings; },
                        [this](std::optional<unsigned char> a) { addresses.push_back(a); }}};
};

TEST_F(PortDialog, ProbingClosesTheTransceiverPortAndOpensNothing) {
    port.setCommPort(4);
    ASSERT_FALSE(port.setPortOpen(true));
    const int opens = port.openCount();
    dialog.show();
    EXPECT_EQ(toggles, 1);
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(port.openCount(), opens);
    EXPECT_GE(devices.checks, 20);
    ASSERT_EQ(dialog.cboPort2.listCount(), 2);
    EXPECT_EQ(dialog.cboPort2.list(1), "4   /dev/ttyS3");
    EXPECT_EQ(dialog.cboPort2.itemData(1), 4);
    EXPECT_EQ(dialog.lastPortIndex, 1);
    // The stored number (none yet: 1) is the port's now; Cancel leaves the port closed.
    EXPECT_EQ(port.commPort(), 1);
    dialog.cmdCancel.click();
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(port.openCount(), opens);
}

TEST_F(PortDialog, MappingWritesPortsIniKeepingItsOtherLines) {
    std::ofstream(folder.path() + "/ports.ini") << "[Ports]\r\n1=/dev/ttyS0\r\n; spare\r\n";
    const std::string byId = "/dev/serial/by-id/usb-Silicon_Labs_CP2102-if00-port0";
    devices.devices = {{byId, "/dev/ttyUSB0", "CP2102 USB to UART", "Silicon Labs", "0001"}};
    devices.nodes[byId] = DeviceNodeState::Usable;
    dialog.show();
    ASSERT_EQ(dialog.deviceChooser.lstDevices.listCount(), 1);
    EXPECT_EQ(dialog.deviceChooser.lstDevices.list(0),
              byId + " (/dev/ttyUSB0)   CP2102 USB to UART, Silicon Labs, 0001");

    // Nothing chosen yet: a hint, no write.
    dialog.deviceChooser.cboMapPort.setText("5");
    dialog.deviceChooser.cmdMapPort.click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(portsIniText(), "[Ports]\r\n1=/dev/ttyS0\r\n; spare\r\n");

    dialog.deviceChooser.lstDevices.setListIndex(0);
    dialog.deviceChooser.cmdMapPort.click();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(PortMap(folder.path() + "/ports.ini").device(5), byId);
    EXPECT_EQ(PortMap(folder.path() + "/ports.ini").device(1), "/dev/ttyS0");
    EXPECT_NE(portsIniText().find("; spare"), std::string::npos);
    EXPECT_EQ(dialog.cboPort2.text(), "5   " + byId);

    dialog.cmdOK.click();
    EXPECT_TRUE(port.portOpen());
    EXPECT_EQ(port.lastDevice(), byId);
    EXPECT_EQ(ini.readText("CommPort_2", "Port2", ""), "5");
}

TEST_F(PortDialog, AnOpenRefusedForPermissionNamesTheDeviceAndTheGroup) {
    // The node checks out when probed and is refused by the time the port opens it.
    dialog.show();
    devices.nodes["/dev/ttyS3"] = DeviceNodeState::NoPermission;
    dialog.cboPort2.setText("4   /dev/ttyS3");
    port.failNextOpen("permission denied");
    dialog.cmdOK.click();
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(port.commPort(), 4);
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0].text;
    EXPECT_NE(text.find("permission denied"), std::string::npos) << text;
    EXPECT_NE(text.find("/dev/ttyS3"), std::string::npos) << text;
    EXPECT_NE(text.find("dialout"), std::string::npos) << text;

    // Any other refusal is shown as the port describes it.
    messages.shown.clear();
    dialog.show();
    dialog.cboPort2.setText("1   /dev/ttyS0");
    port.failNextOpen("in use by another program");
    dialog.cmdOK.click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text.find("dialout"), std::string::npos);
}

TEST_F(PortDialog, TheCivAddressIsShownStoredAndAnAddressThatIsNoneIsReported) {
    ini.write("Mode", "CivAddress", "94");
    dialog.show();
    EXPECT_EQ(dialog.txtCivAddress.text(), "94");
    dialog.txtCivAddress.setText(" a4 ");
    dialog.Port2activate();
    EXPECT_EQ(ini.readText("Mode", "CivAddress", ""), "A4");
    EXPECT_EQ(addresses, (std::vector<std::optional<unsigned char>>{0xA4}));
    EXPECT_EQ(openings, 1);  // the dialog opened the port itself
    EXPECT_TRUE(messages.shown.empty());

    dialog.show();
    dialog.txtCivAddress.setText("7300");
    dialog.Port2activate();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("\"7300\" is no CI-V address"), std::string::npos);
    EXPECT_EQ(ini.readText("Mode", "CivAddress", ""), "A4");
    EXPECT_EQ(addresses.size(), 1u);
    EXPECT_TRUE(port.portOpen());  // the rest of the settings still apply

    dialog.show();
    dialog.txtCivAddress.setText(std::string(100000, '9'));  // a paste: quoted short
    dialog.Port2activate();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_LT(messages.shown[1].text.size(), 200u);

    dialog.show();
    dialog.txtCivAddress.setText("");
    dialog.Port2activate();
    EXPECT_EQ(ini.readText("Mode", "CivAddress", "none"), "");
    EXPECT_EQ(addresses.back(), std::nullopt);
}

// A radio at a remote site, its line served over the network: the mapped lines are listed
// beside the devices, a line entered for a port number is written to ports.ini keeping its
// other lines, a mistyped one is refused naming the form, and the dialog says that its speed
// and format do not apply to such a port. No connection is made while probing.
TEST_F(PortDialog, ANetworkLineIsListedEnteredAndOfferedWithoutConnecting) {
    std::ofstream(folder.path() + "/ports.ini") << "[Ports]\n1=/dev/ttyS0\n7=[::1]:3007\n";
    dialog.show();
    const auto& chooser = dialog.deviceChooser;
    ASSERT_EQ(chooser.lstDevices.listCount(), 1);
    EXPECT_EQ(chooser.lstDevices.list(0), "[::1]:3007   served over the network, port 7");
    ASSERT_EQ(dialog.cboPort2.listCount(), 3);
    EXPECT_EQ(dialog.cboPort2.list(2), "7   [::1]:3007");
    EXPECT_EQ(port.openCount(), 0);
    EXPECT_FALSE(chooser.lblLineNote.visible());  // port 1, a device

    dialog.deviceChooser.cboMapPort.setText("2");
    for (const char* typo : {"shack.example.org", "shack.example.org:99999", "::1:3002"}) {
        dialog.deviceChooser.txtNetworkLine.setText(typo);
        dialog.deviceChooser.cmdMapPort.click();
        ASSERT_FALSE(messages.shown.empty()) << typo;
        EXPECT_NE(messages.shown.back().text.find("host:port"), std::string::npos);
    }
    EXPECT_EQ(portsIniText(), "[Ports]\n1=/dev/ttyS0\n7=[::1]:3007\n");

    dialog.deviceChooser.txtNetworkLine.setText(" shack.example.org:3002 ");
    dialog.deviceChooser.cmdMapPort.click();
    EXPECT_EQ(portsIniText(), "[Ports]\n1=/dev/ttyS0\n7=[::1]:3007\n2=shack.example.org:3002\n");
    EXPECT_EQ(chooser.lstDevices.list(0),
              "shack.example.org:3002   served over the network, port 2");
    EXPECT_EQ(dialog.cboPort2.text(), "2   shack.example.org:3002");
    EXPECT_TRUE(chooser.lblLineNote.visible());
    EXPECT_NE(chooser.lblLineNote.caption().find("do not apply"), std::string::npos);

    // Choosing the listed line of port 7 puts it in the box, ready for another number.
    dialog.deviceChooser.lstDevices.setListIndex(1);
    EXPECT_EQ(chooser.txtNetworkLine.text(), "[::1]:3007");

    dialog.cmdOK.click();
    EXPECT_TRUE(port.portOpen());
    EXPECT_EQ(port.lastDevice(), "shack.example.org:3002");
    EXPECT_EQ(ini.readText("CommPort_2", "Port2", ""), "2");
}

}  // namespace
}  // namespace dovrel
