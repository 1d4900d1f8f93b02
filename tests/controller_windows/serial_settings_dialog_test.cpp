// The serial settings dialog: probing ports 1 to 20, the preselection from the port's
// settings string, OK with its stores and error handling, and Cancel leaving the port alone.
#include <gtest/gtest.h>

#include <set>

#include "serial/fake_serial_port.h"
#include "shell/properties/frm_properties.h"

namespace korvel::controller {
namespace {

// A fake port on which only some devices exist.
class ProbedPort : public FakeSerialPort {
  public:
    ProbedPort() : FakeSerialPort(PortMap("/nonexistent/korvel/ports.ini")) {}
    std::set<std::string> present = {"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyS5"};

  protected:
    Failure openDevice(const std::string& device) override {
        if (!present.count(device))
            return describe("No such file or directory");
        return FakeSerialPort::openDevice(device);
    }
};

class KorvelPropertiesDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        port.setCommPort(3);
        port.setSettings("9600,n,8,1");
    }
    void open() { dialog.Form_Load(28800, 16200); }
    std::string stored(const std::string& key) const {
        return store.get("Korvel", "Settings", key, "<absent>");
    }

    ProbedPort port;
    MemorySettingsStore store;
    RecordingMessages messages;
    RecordingSerialSettingsHost host{port};
    frmProperties dialog{port, store, messages, host};
};

TEST_F(KorvelPropertiesDialog, ProbingListsThePortsAndKeepsTheNumber) {
    port.setPortOpen(true);
    open();
    dialog.Me.show();
    EXPECT_EQ(host.toggles, 1);  // the open port was closed through the main window
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(port.commPort(), 3);
    ASSERT_EQ(dialog.cboPort.listCount(), 3);
    EXPECT_EQ(dialog.cboPort.list(0), "1   /dev/ttyS0");
    EXPECT_EQ(dialog.cboPort.list(2), "6   /dev/ttyS5");
    EXPECT_EQ(dialog.cboPort.itemData(2), 2);
    EXPECT_EQ(dialog.lastPortIndex, 2);
    EXPECT_EQ(dialog.List1.listCount(), 17);
    EXPECT_EQ(dialog.List1.list(0), "No COM 2   /dev/ttyS1");
    EXPECT_EQ(dialog.cboPort.text(), "3   /dev/ttyS2");
    EXPECT_EQ(dialog.Me.left(), (28800 - dialog.Me.width()) / 2);

    // Cancel leaves port number, settings and store as they were; the port stays closed.
    dialog.cmdCancel.click();
    EXPECT_FALSE(dialog.Me.visible());
    EXPECT_EQ(port.commPort(), 3);
    EXPECT_EQ(port.settings(), "9600,n,8,1");
    EXPECT_FALSE(port.portOpen());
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
    port.present.clear();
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

}  // namespace
}  // namespace korvel::controller
