// Dovrel1's window and program entry with the in-memory link, a fake key state, the manual
// clock and an ini file in a temporary folder.
#include <gtest/gtest.h>

#include "temp_folder.h"

#include <filesystem>
#include <fstream>

#include "clock/manual_clock.h"
#include "link/client_link.h"
#include "link/memory_transport.h"
#include "messages/messages.h"
#include "relay/frm_dovrel1.h"
#include "relay/module1.h"

namespace korvel::relay {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, manual clock, fake key state and in-memory bus. The bus
// has a server-side and a client-side transport.
class RelayTest : public ::testing::Test {
  protected:
    korvel::testing::TempFolder temp{"korvel-relay"};
    fs::path folder = temp.dir();
    ManualClock clock;
    link::MemoryBus bus;
    link::MemoryTransport serverSide{bus};
    link::MemoryTransport clientSide{bus};
    keys::FakeKeyState keyState;
    std::unique_ptr<frm_Dovrel1> form;

    // Destroys the form while the clock, transport and key state it was built with still exist.
    void TearDown() override { form.reset(); }
    std::string iniPath() const { return (folder / "Dovrel1.ini").string(); }
    void writeIni(const std::string& text) { std::ofstream(iniPath()) << text; }
    std::string readIni() const {
        std::ifstream in(iniPath());
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Builds the form on the server transport and the ini path in the temporary folder, then runs
    // Form_Load.
    frm_Dovrel1& load() {
        form = std::make_unique<frm_Dovrel1>(clock, serverSide, keyState, iniPath());
        form->Form_Load();
        return *form;
    }
};

TEST_F(RelayTest, LoadsWithDefaultsFixedStartSizeAndVersionCaption) {
    auto& f = load();
    EXPECT_FALSE(f.linkFailure());
    // Without an ini file the window starts at left 3000, top 2000, with the size 4335 by 2820.
    EXPECT_EQ(f.window.left(), 3000);
    EXPECT_EQ(f.window.top(), 2000);
    EXPECT_EQ(f.window.width(), 4335);
    EXPECT_EQ(f.window.height(), 2820);
    EXPECT_TRUE(f.window.visible());
    EXPECT_TRUE(f.mnu_displDovrel.checked());
    EXPECT_FALSE(f.Timer3.enabled());
    // rfind from position 0 only matches at the start, so this checks the caption begins with
    // "Dovrel1 V ".
    EXPECT_EQ(f.window.caption().rfind("Dovrel1 V ", 0), 0u);
    EXPECT_EQ(f.lbl7.text(), "Label7");
    EXPECT_EQ(f.lbl5.text(), "0");
    EXPECT_TRUE(f.watcher.watching());
    // Key codes 17 and 122, the Windows codes for Ctrl and F11.
    EXPECT_EQ(f.watcher.watchedKeys(), (std::vector<std::int16_t>{17, 122}));
}

TEST_F(RelayTest, APokeIsRelayedToAdvisingClients) {
    load();
    // One label per advised item, each with a client link in automatic mode and a count of its
    // changes.
    struct Advised {
        ui::Label label;
        std::unique_ptr<link::ClientLink> link;
        int changes = 0;
    };
    std::map<std::string, Advised> advised;
    for (const char* item : {"lbl1", "lbl2", "lbl3", "lbl6"}) {
        auto& a = advised[item];
        a.link = std::make_unique<link::ClientLink>(clientSide, a.label);
        a.link->setLinkTopic("Dovrel1|Talk");
        a.link->setLinkItem(item);
        // false means the call succeeded, as with poke and execute below; the rejected poke at the
        // end returns true.
        ASSERT_FALSE(a.link->setLinkMode(link::mode::automatic));
        a.label.onChange = [&a] { ++a.changes; };
    }
    // Poking the same value twice raises one change, and the empty value then raises a second.
    const std::string pokes[] = {"14025", "14025", ""};
    const int expectedChanges[] = {1, 1, 2};
    for (std::size_t i = 0; i < std::size(pokes); ++i) {
        ASSERT_FALSE(clientSide.poke({"Dovrel1", "Talk"}, "lbl7", pokes[i]));
        // lbl3 does not follow the poked value; it reads 1 after each poke.
        EXPECT_EQ(advised["lbl3"].label.text(), "1");
        for (const char* item : {"lbl1", "lbl2", "lbl6"}) {
            EXPECT_EQ(advised[item].label.text(), pokes[i]) << item;
            EXPECT_EQ(advised[item].changes, expectedChanges[i]) << item << " poke " << i;
        }
    }
    // Only lbl7 takes pokes.
    EXPECT_TRUE(clientSide.poke({"Dovrel1", "Talk"}, "lbl6", "1"));
}

TEST_F(RelayTest, ExecuteCommandsAndTheCtrlF11GoCycleDriveLbl5) {
    auto& f = load();
    const link::Address talk{"Dovrel1", "Talk"};
    // Execute "11" sets lbl5 to 7 and "10" sets it to 5. An unknown command leaves it as it is.
    ASSERT_FALSE(clientSide.execute(talk, "11"));
    EXPECT_EQ(f.lbl5.text(), "7");
    ASSERT_FALSE(clientSide.execute(talk, "10"));
    EXPECT_EQ(f.lbl5.text(), "5");
    ASSERT_FALSE(clientSide.execute(talk, "x"));
    EXPECT_EQ(f.lbl5.text(), "5");

    // Holding Ctrl and F11 sets lbl5 to 7 by 200 ms. It goes back to 5 exactly 1000 ms later, at
    // 1200 ms.
    keyState.press(17);
    keyState.press(122);
    clock.advance(200);
    EXPECT_EQ(f.lbl5.text(), "7");
    clock.advance(999);
    EXPECT_EQ(f.lbl5.text(), "7");
    clock.advance(1);
    EXPECT_EQ(f.lbl5.text(), "5");
}

TEST_F(RelayTest, AutoMinimiseAfterThreeSecondsAndAfterTwoPeriodsWhenTheCheckIsRemoved) {
    // FormVisible=0 leaves the display menu unchecked and minimises the window once 3000 ms have
    // passed.
    writeIni("[Position]\nFormVisible=0\n");
    auto& f = load();
    EXPECT_FALSE(f.mnu_displDovrel.checked());
    clock.advance(2999);
    EXPECT_EQ(f.window.windowState(), ui::WindowState::Normal);
    clock.advance(1);
    EXPECT_EQ(f.window.windowState(), ui::WindowState::Minimized);
    // The timer is off again after the minimise.
    EXPECT_FALSE(f.Timer3.enabled());

    f.window.setWindowState(ui::WindowState::Normal);
    f.mnu_displDovrel.click();  // check: stays shown
    EXPECT_TRUE(f.mnu_displDovrel.checked());
    EXPECT_EQ(f.displayFlag(), "1");
    // displayFlag follows the check as "1" or "0".
    f.mnu_displDovrel.click();  // remove the check: minimised after two periods
    EXPECT_EQ(f.displayFlag(), "0");
    // After the check is removed, the first 3000 ms leave the window normal, and only the second
    // 3000 ms minimise it.
    clock.advance(3000);
    EXPECT_EQ(f.window.windowState(), ui::WindowState::Normal);
    clock.advance(3000);
    EXPECT_EQ(f.window.windowState(), ui::WindowState::Minimized);
}

TEST_F(RelayTest, UnloadWritesPositionAndDisplayFlagAndWithdrawsTheTopic) {
    // The ini holds another section that must survive the write.
    writeIni("[Other]\nKeep=1\n[Position]\nFormLeft=100\nFormTop=200\nFormVisible=0\n");
    auto& f = load();
    int unloaded = 0;
    f.onUnloaded = [&] { ++unloaded; };
    f.window.movedByUser(1500, 1800, 4335, 2820);
    f.window.setWindowState(ui::WindowState::Minimized);
    f.window.requestClose();
    EXPECT_EQ(unloaded, 1);
    // After the close the window is back to Normal, although it was minimised.
    EXPECT_EQ(f.window.windowState(), ui::WindowState::Normal);
    // A close from the bus and "Exit" arriving after the window closed unload nothing more.
    f.window.movedByUser(10, 20, 4335, 2820);
    f.window.requestClose();
    f.mnu_beenden.click();
    EXPECT_EQ(unloaded, 1);
    const std::string ini = readIni();
    // The written ini keeps Keep=1. It holds the moved position, the size, and the flag 0 read
    // from the ini.
    for (const char* line : {"Keep=1", "FormLeft=1500", "FormTop=1800", "FormWidth=4335",
                             "FormHeight=2820", "FormVisible=0"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
    std::string value;
    // request returns true, a failure, because the topic has been withdrawn. The key watch stops
    // as well.
    EXPECT_TRUE(clientSide.request({"Dovrel1", "Talk"}, "lbl5", value));
    EXPECT_FALSE(f.watcher.watching());
}

// Module1 with the manual clock, a fake title service and recording messages. The three callbacks
// count what Main triggers.
class RelayModuleTest : public ::testing::Test {
  protected:
    ManualClock clock;
    desktop::FakeTitleService title;
    RecordingMessages messages;
    Module1 module{clock, title, messages};
    int loads = 0, closes = 0, ends = 0;
    void SetUp() override {
        module.loadMainWindow = [this] { ++loads; };
        module.closeMainWindow = [this] { ++closes; };
        module.endProgram = [this] { ++ends; };
    }
};

TEST_F(RelayModuleTest, TheWindowLoadsTwoSecondsAfterTheStart) {
    // Main claims the title "Dovrel1" and returns true. The main window loads once, at 2000 ms,
    // and never again.
    ASSERT_TRUE(module.Main());
    EXPECT_EQ(title.claimed, "Dovrel1");
    clock.advance(1999);
    EXPECT_EQ(loads, 0);
    clock.advance(1);
    EXPECT_EQ(loads, 1);
    clock.advance(10000);
    EXPECT_EQ(loads, 1);
    // A close request through the title after loading closes the main window once.
    title.requestClose();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RelayModuleTest, ASecondInstanceWarnsAndEndsBeforeItsWait) {
    // The title is already claimed, so Main beeps, warns once, ends the program and returns false.
    // No load follows.
    title.taken.insert("Dovrel1");
    messages.answer = Answer::Ok;
    EXPECT_FALSE(module.Main());
    EXPECT_EQ(messages.beeps, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The program is already running");
    EXPECT_EQ(messages.shown[0].title, "Warning");
    EXPECT_EQ(messages.shown[0].style, style::exclamation);
    EXPECT_EQ(ends, 1);
    clock.advance(5000);
    EXPECT_EQ(loads, 0);
}

TEST_F(RelayModuleTest, ACloseDuringTheWaitEndsTheProgram) {
    ASSERT_TRUE(module.Main());
    clock.advance(1000);
    // A close at 1000 ms, before the load, ends the program, and the load never comes.
    title.requestClose();
    EXPECT_EQ(ends, 1);
    clock.advance(5000);
    EXPECT_EQ(loads, 0);
}

}  // namespace
}  // namespace korvel::relay
