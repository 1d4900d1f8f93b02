// The rig slots in the settings store, the engine's set-up window, and the list of serial
// devices it offers.
#include <gtest/gtest.h>

#include "temp_folder.h"

#include <filesystem>

#include "engine/rig_config.h"
#include "messages/messages.h"
#include "settings/settings_store.h"
#include "setup/frm_rig_setup.h"
#include "setup/serial_devices.h"

namespace korvel::omnibridge {
namespace {

namespace fs = std::filesystem;

// An empty store gives slot 1 the rigctld defaults and slot 2 no rig.
TEST(RigConfig, DefaultsAndDamagedValues) {
    MemorySettingsStore store;
    EXPECT_EQ(readRigConfig(store, 1), (RigConfig{2, "localhost:4532", 0}));
    EXPECT_EQ(readRigConfig(store, 2), (RigConfig{0, "", 0}));

    struct Case {
        const char *model, *speed;
        int expectedModel, expectedSpeed;
    };
    // Values that are not numbers, are negative or do not fit read as 0. Spaces around a model
    // number are accepted, and an empty speed reads as 0.
    const Case cases[] = {{"3073", "19200", 3073, 19200},
                          {"abc", "fast", 0, 0},
                          {"-5", "-9600", 0, 0},
                          {"99999999999", "1e99", 0, 0},
                          {" 1 ", "", 1, 0}};
    for (const Case& c : cases) {
        // Slot 2 is stored in section "Dovrel", key "Rig2".
        store.save("Dovrel", "Rig2", "Model", c.model);
        store.save("Dovrel", "Rig2", "Speed", c.speed);
        const RigConfig config = readRigConfig(store, 2);
        EXPECT_EQ(config.model, c.expectedModel) << c.model;
        EXPECT_EQ(config.speed, c.expectedSpeed) << c.speed;
    }
}

class RigSetupTest : public ::testing::Test {
  protected:
    MemorySettingsStore store;
    RecordingMessages messages;
    // One model for each port kind, plus a second serial one.
    std::vector<RigModel> models{
        {1, "Hamlib", "Dummy", PortKind::None},
        {2, "Hamlib", "NET rigctl", PortKind::Network},
        {3073, "Icom", "IC-7300", PortKind::Serial},
        {2029, "Kenwood", "TS-590SG", PortKind::Serial},
    };
    // The devices the port box offers. For a serial model the box falls back to the first of them.
    std::vector<std::string> devices{"/dev/serial/by-id/usb-Silicon_Labs-if00", "/dev/ttyUSB0"};
    std::vector<int> reopened;
    // The window gets the store, the message sink and three callbacks. The callbacks give the
    // model list, give the device list and record which slot OK asks to reopen.
    frmRigSetup setup{{store, messages, [this]() -> const std::vector<RigModel>& { return models; },
                       [this] { return devices; },
                       [this](int rigNumber) { reopened.push_back(rigNumber); }}};

    // The texts currently in the model list, after any search filter.
    std::vector<std::string> listed() const {
        std::vector<std::string> texts;
        for (const auto& entry : setup.lstModels.entries())
            texts.push_back(entry.text);
        return texts;
    }
    // Picks an entry by its text. The entry must be listed under the current search, or the test
    // stops here.
    void choose(const std::string& title) {
        const long index = setup.lstModels.indexOf(title);
        ASSERT_GE(index, 0) << title;
        setup.lstModels.setListIndex(index);
    }
};

TEST_F(RigSetupTest, OpensOnTheStoredSlot) {
    setup.show(1);
    EXPECT_TRUE(setup.window.visible());
    EXPECT_EQ(setup.chosenModel(), 2);
    EXPECT_EQ(setup.cboPort.text(), "localhost:4532");
    EXPECT_TRUE(setup.cboPort.enabled());
    // A network model takes no speed, so the speed box is disabled.
    EXPECT_FALSE(setup.cboSpeed.enabled());
    // With no search, every model is listed, plus one more entry, the "(no rig)" entry chosen
    // later.
    EXPECT_EQ(listed().size(), models.size() + 1);

    saveRigConfig(store, 2, {3073, "/dev/ttyUSB0", 19200});
    setup.show(2);
    EXPECT_EQ(setup.rigNumber(), 2);
    EXPECT_EQ(setup.chosenModel(), 3073);
    EXPECT_EQ(setup.cboPort.text(), "/dev/ttyUSB0");
    EXPECT_EQ(setup.cboSpeed.text(), "19200");
    EXPECT_TRUE(setup.cboSpeed.enabled());
    // The port box lists the serial devices in the order given.
    EXPECT_EQ(setup.cboPort.list(0), devices[0]);
}

TEST_F(RigSetupTest, TheSearchNarrowsByMakerNameAndNumber) {
    setup.show(2);
    // Searches ignore case. Each word must match the maker, the name or the number: "KENWOOD 590"
    // matches the maker and part of the name.
    const std::pair<const char*, std::vector<std::string>> searches[] = {
        {"icom", {"Icom IC-7300 (3073)"}},
        {"KENWOOD 590", {"Kenwood TS-590SG (2029)"}},
        {"hamlib net", {"Hamlib NET rigctl (2)"}},
        {"3073", {"Icom IC-7300 (3073)"}},
        {"yaesu", {}},
    };
    for (const auto& [search, expected] : searches) {
        setup.txtSearch.setText(search);
        EXPECT_EQ(listed(), expected) << search;
    }
    // After a choice, a search whose list still holds the chosen entry keeps it chosen.
    setup.txtSearch.setText("ic");
    choose("Icom IC-7300 (3073)");
    setup.txtSearch.setText("icom");
    EXPECT_EQ(setup.chosenModel(), 3073);
}

TEST_F(RigSetupTest, OkStoresTheSlotAndReopensTheRig) {
    setup.show(1);
    setup.txtSearch.setText("ic-7300");
    choose("Icom IC-7300 (3073)");
    // A serial model offers the devices; the network address is no device.
    EXPECT_EQ(setup.cboPort.text(), devices[0]);
    EXPECT_TRUE(setup.cboSpeed.enabled());
    setup.cboSpeed.setText("38400");
    setup.cmdOK.click();
    EXPECT_FALSE(setup.window.visible());
    EXPECT_EQ(readRigConfig(store, 1), (RigConfig{3073, devices[0], 38400}));
    // OK hides the window, stores the slot and asks once for that slot to be reopened.
    EXPECT_EQ(reopened, std::vector<int>{1});

    setup.show(1);
    setup.txtSearch.setText("");
    // "(no rig)" is stored as model 0 and shows no message.
    choose("(no rig)");
    setup.cmdOK.click();
    EXPECT_EQ(readRigConfig(store, 1).model, 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RigSetupTest, OkWithoutAModelOrAPortOrWithCancelStoresNothing) {
    setup.show(2);
    setup.txtSearch.setText("yaesu");
    // No model is listed under "yaesu", so OK shows a message and stores nothing.
    setup.cmdOK.click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Choose a rig model");

    devices.clear();
    setup.txtSearch.setText("kenwood");
    choose("Kenwood TS-590SG (2029)");
    // With the device list cleared, nothing fills the port. A port of blanks counts as empty, and
    // the window stays open.
    setup.cboPort.setText("  ");
    setup.cmdOK.click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "Enter the rig's port");
    EXPECT_TRUE(setup.window.visible());

    setup.cboPort.setText("/dev/ttyUSB3");
    setup.cmdCancel.click();
    EXPECT_FALSE(setup.window.visible());
    // Cancel hides the window and stores nothing, even with a port typed in.
    EXPECT_FALSE(store.has("Dovrel", "Rig2", "Model"));
    EXPECT_TRUE(reopened.empty());
}

// serialDevices takes a root folder in place of /, so a small dev and sys/class/tty tree is built
// under a temporary folder.
TEST(SerialDevices, StableNamesFirstThenPortsWithADriver) {
    korvel::testing::TempFolder root("korvel-devices");
    const fs::path base = root.dir();
    auto make = [&](const std::string& path) {
        fs::create_directories((base / path).parent_path());
        std::ofstream(base / path) << "";
    };
    make("dev/serial/by-id/usb-FTDI_radio-if00-port0");
    make("dev/serial/by-id/usb-Amp-if00");
    // Five nodes in dev, each with a sys/class/tty entry. Only three of them get a device/driver
    // folder below.
    for (const char* name : {"ttyUSB0", "ttyACM0", "ttyS0", "tty1", "console"}) {
        make(std::string("dev/") + name);
        fs::create_directories(base / "sys/class/tty" / name);
    }
    for (const char* name : {"ttyUSB0", "ttyACM0", "ttyS0"})
        fs::create_directories(base / "sys/class/tty" / name / "device/driver");
    fs::create_directories(base / "sys/class/tty/ttyUSB9/device/driver");  // no node in /dev

    // The by-id names come first, sorted, then the nodes with a driver, sorted. The paths come
    // back without the root. tty1 and console have no driver, and ttyUSB9 has no node.
    EXPECT_EQ(serialDevices(root.path()),
              (std::vector<std::string>{"/dev/serial/by-id/usb-Amp-if00",
                                        "/dev/serial/by-id/usb-FTDI_radio-if00-port0",
                                        "/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB0"}));
    // A root without dev or sys gives an empty list.
    EXPECT_TRUE(serialDevices(root.path() + "/nothing").empty());
}

}  // namespace
}  // namespace korvel::omnibridge
