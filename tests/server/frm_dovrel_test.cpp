// Start-up from the ini file, the mode menu with its port dialog step, the port dialog, the
// link items and commands, the go routine and shutdown.
#include "dovrel_fixture.h"

using namespace dovrel;
using korvel::ui::WindowState;

using DovrelWindow = DovrelFixture;

namespace {
// Collects the caption of every checked entry under the mode menu, so the tests can compare whole
// vectors: an empty one means no mode is checked, and a single entry means exactly one is.
std::vector<std::string> checkedModes(frm_Dovrel& w) {
    std::vector<std::string> checked;
    for (auto* entry : w.modeMenu.mnuMode.children())
        if (entry->checked())
            checked.push_back(entry->caption());
    return checked;
}
}  // namespace

// No ini file is written into the fresh folder, so each value checked here is the window's
// fallback; the status bar joins the port number and the settings string as "Port: 1 :
// 9600,n,8,1".
TEST_F(DovrelWindow, EmptyIniGivesTheDefaults) {
    auto& w = load();
    EXPECT_EQ(w.window.left(), 3000);
    EXPECT_EQ(w.window.top(), 2000);
    EXPECT_EQ(w.window.width(), 4335);
    EXPECT_EQ(w.window.height(), 2820);
    EXPECT_EQ(checkedModes(w), std::vector<std::string>{"Kenwood"});
    EXPECT_EQ(port.commPort(), 1);
    EXPECT_EQ(port.handshaking(), 0);
    EXPECT_TRUE(port.portOpen());
    EXPECT_TRUE(port.nullDiscard());
    EXPECT_TRUE(w.mnu_displDovrel.checked());
    EXPECT_EQ(w.window.caption(), "Dovrel V 1.2.3");
    EXPECT_EQ(w.stbr1.panelText("Settings2"), "Comm TRX, Port: 1 : 9600,n,8,1");
    EXPECT_TRUE(messages.shown.empty());
}

// "0", "12" and "abc" all leave no mode checked and the port closed, so a number outside the menu
// and text that is no number end the same way. Mode 3 is checked yet leaves the port closed.
TEST_F(DovrelWindow, ModeFromIniDecidesThePort) {
    struct Case {
        const char* trxComm;
        std::vector<std::string> checked;
        bool open, nullDiscard;
    } cases[] = {
        {"0", {}, false, true},
        {"12", {}, false, true},
        {"abc", {}, false, true},
        {"10", {"Ucx Log"}, true, false},
        {"11", {"DX4Win as Stelvo"}, true, false},
        {"1", {"DX4Win with Kenwood"}, true, true},
        {"3", {"TRX Manager"}, false, true},
        {"6", {"ICOM IC-7000"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trxComm);
        writeIni(std::string("[Mode]\nTRXComm=") + c.trxComm + "\n");
        auto& w = load();
        EXPECT_EQ(checkedModes(w), c.checked);
        EXPECT_EQ(port.portOpen(), c.open);
        EXPECT_EQ(port.nullDiscard(), c.nullDiscard);
        // Each case unloads and drops its window before the next load, while the fake port and
        // clock belong to the fixture and carry over from case to case.
        w.Form_Unload();
        window.reset();
    }
}

TEST_F(DovrelWindow, PartialIniAndLongTexts) {
    writeIni(
        "[Position]\nFormLeft=120\nFormVisible=0\n[CommPort_2]\nPort2=3\nHandshaking2=2\n"
        "Settings2=4800,e,7,2\nEcho2=True\n[Mode]\nTRXComm=4\n");
    auto& w = load();
    EXPECT_EQ(w.window.left(), 120);
    // Keys missing from a partial ini fall back one by one: FormLeft is read, but FormTop keeps
    // its default of 2000.
    EXPECT_EQ(w.window.top(), 2000);
    EXPECT_EQ(port.commPort(), 3);
    EXPECT_EQ(port.handshaking(), 2);
    EXPECT_EQ(port.settings(), "4800,e,7,2");
    EXPECT_EQ(w.echoSetting, "True");
    EXPECT_FALSE(w.mnu_displDovrel.checked());
    // TRXComm=4 leaves the text poll off.
    EXPECT_TRUE(w.MSComm2.Timer2.enabled() == false);

    // Not shown: the window minimises 18 s after start, once.
    clock.advance(17999);
    // One millisecond short of 18 000 ms the window is still normal, so the minimising waits for
    // the full period.
    EXPECT_EQ(w.window.windowState(), WindowState::Normal);
    clock.advance(1);
    EXPECT_EQ(w.window.windowState(), WindowState::Minimized);
    // Timer3 is off once it has fired, which is why the window minimises only once.
    EXPECT_FALSE(w.Timer3.enabled());
}

// The unknown parity letter "q" stops the load: no version in the caption, no mode checked, and
// the port stays closed. The link items still answer with "0".
TEST_F(DovrelWindow, BadSettingsStopStartUpButItemsAnswer) {
    writeIni("[CommPort_2]\nSettings2=9600,q,8,1\nPort2=4\n[Mode]\nTRXComm=2\n");
    auto& w = load();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].style, 48);
    EXPECT_EQ(w.window.caption(), "Dovrel");
    // Port2=4 in the ini is never applied, since start-up stops before that step.
    EXPECT_EQ(port.commPort(), 1);
    EXPECT_FALSE(port.portOpen());
    EXPECT_TRUE(checkedModes(w).empty());
    EXPECT_EQ(item("lbl6"), "0");
    EXPECT_EQ(item("lbl5"), "0");
}

TEST_F(DovrelWindow, ChoosingModesLeavesThePortAsTheOperatorExpects) {
    auto& w = load();
    // Only the polled CI-V modes request with Timer5; NUL bytes are kept from mode 6 on.
    struct Case {
        int mode;
        bool open;
        bool timer5;
        bool dialogShown;
        bool textPoll;
        bool nullKept;
    } cases[] = {
        {2, true, false, true, true, false},   {6, false, true, true, false, true},
        {7, false, false, true, false, true},  {5, true, false, true, true, false},
        {8, false, true, true, false, true},   {9, false, false, true, false, true},
        {10, false, false, true, false, true}, {11, true, false, true, false, true},
        {2, true, false, true, true, false},   {3, false, false, false, false, false},
        {1, true, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Unloading the dialog first makes the visibility checked below depend on this click
        // alone, not on a dialog left showing by the previous case.
        w.comProp.unload();
        w.modeMenu.entry(c.mode)->click();
        EXPECT_EQ(port.portOpen(), c.open);
        EXPECT_EQ(w.stbr1.panelText("PortIndication"), c.open ? "open" : "closed");
        EXPECT_EQ(w.MSComm2.Timer5.enabled(), c.timer5);
        EXPECT_EQ(w.MSComm2.Timer2.enabled(), c.textPoll);
        EXPECT_EQ(w.trxManager.Timer1.enabled(), c.mode == 3);
        EXPECT_EQ(port.nullDiscard(), !c.nullKept);
        EXPECT_EQ(w.comProp.window.visible(), c.dialogShown);
        EXPECT_EQ(checkedModes(w).size(), 1u);
        // Each choice is written to the ini at once, with no OK or unload needed.
        EXPECT_EQ(ini().readInt("Mode", "TRXComm", -1), c.mode);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Parity letters map to entry names whatever their case ("n" gives None, "M" gives Mark), and a
// stop-bit value of "1.5" is kept as text.
TEST_F(DovrelWindow, PortDialogPreselectsThePortsSettings) {
    struct Case {
        const char* settings;
        const char *speed, *parity, *dataBits, *stopBits;
    } cases[] = {
        {"9600,n,8,1", "9600", "None", "8", "1"},
        {"19200,e,7,1.5", "19200", "Even", "7", "1.5"},
        {"9600,M,8,2", "9600", "Mark", "8", "2"},
    };
    auto& w = load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        w.comProp.unload();
        ASSERT_FALSE(port.setSettings(c.settings));
        w.mnu_CommSet.click();
        // Opening the dialog closes the transceiver port.
        EXPECT_FALSE(port.portOpen());
        EXPECT_EQ(w.comProp.cboSpeed2.text(), c.speed);
        EXPECT_EQ(w.comProp.cboParity2.text(), c.parity);
        EXPECT_EQ(w.comProp.cboDataBits2.text(), c.dataBits);
        EXPECT_EQ(w.comProp.cboStopBits2.text(), c.stopBits);
        EXPECT_EQ(w.comProp.cboPort2.listCount(), 20);
        // Port 1 is preselected, shown as its number, three spaces and its device path.
        EXPECT_EQ(w.comProp.cboPort2.text(), "1   /dev/ttyS0");
    }
}

TEST_F(DovrelWindow, PortDialogAppliesAndStoresOrCancels) {
    auto& w = load();
    w.mnu_CommSet.click();
    // Cancel leaves the port closed, as the dialog left it on opening.
    w.comProp.cmdCancel.click();
    EXPECT_FALSE(port.portOpen());
    EXPECT_FALSE(w.comProp.window.visible());

    w.mnu_CommSet.click();
    w.comProp.cboPort2.setText("4   /dev/ttyS3");
    w.comProp.cboParity2.setText("Mark");
    w.comProp.cboSpeed2.setText("4800");
    w.comProp.optFlow2[1].click();
    w.comProp.optEcho2[1].click();
    w.comProp.cmdOK.click();
    EXPECT_TRUE(port.portOpen());
    EXPECT_EQ(port.commPort(), 4);
    // Only speed and parity were changed, so 8 data bits and 1 stop bit carry over from
    // "9600,n,8,1", giving "4800,M,8,1"; the second flow option gives handshaking 1, and the
    // second echo option is stored as "True".
    EXPECT_EQ(port.settings(), "4800,M,8,1");
    EXPECT_EQ(port.handshaking(), 1);
    EXPECT_EQ(ini().readText("CommPort_2", "Settings2", ""), "4800,M,8,1");
    EXPECT_EQ(ini().readText("CommPort_2", "Port2", ""), "4");
    EXPECT_EQ(ini().readText("CommPort_2", "Handshaking2", ""), "1");
    EXPECT_EQ(ini().readText("CommPort_2", "Echo2", ""), "True");
    EXPECT_EQ(w.stbr1.panelText("Settings2"), "Comm TRX, Port: 4 : 4800,M,8,1");
    EXPECT_EQ(w.stbr1.panelText("PortIndication"), "open");
    EXPECT_FALSE(w.comProp.loaded());

    // The stored upper-case parity preselects its entry next time.
    w.mnu_CommSet.click();
    EXPECT_EQ(w.comProp.cboParity2.text(), "Mark");
    EXPECT_EQ(w.comProp.cboPort2.text(), "4   /dev/ttyS3");
}

TEST_F(DovrelWindow, PortDialogOpenFailureIsReported) {
    auto& w = load();
    w.mnu_CommSet.click();
    port.failNextOpen("in use by another program");
    w.comProp.cmdOK.click();
    EXPECT_FALSE(port.portOpen());
    // After a failed open the settings panel shows "Port closed " with its trailing space instead
    // of the port and settings, and exactly one message is shown.
    EXPECT_EQ(w.stbr1.panelText("Settings2"), "Port closed ");
    EXPECT_EQ(w.stbr1.panelText("PortIndication"), "closed");
    ASSERT_EQ(messages.shown.size(), 1u);
}

TEST_F(DovrelWindow, ExecuteCommandsAndTheHotkeyMoveTheGoItem) {
    auto& w = load();
    std::vector<std::string> announced;
    clientLink.subscribe({"Dovrel", "Talk"},
                         {[&](const std::string& item, const std::string& value) {
                              if (item == "lbl5")
                                  announced.push_back(value);
                          },
                          {},
                          {}});
    // Every command returns false. Only three of the seven announce a new lbl5: "10" gives 5, the
    // first "11" gives 7, the repeated "11" announces nothing, and the final "10" gives 5 again;
    // the first three commands announce nothing.
    for (const char* command : {"1", "011", "", "10", "11", "11", "10"})
        EXPECT_FALSE(clientLink.execute({"Dovrel", "Talk"}, command));
    EXPECT_EQ(announced, (std::vector<std::string>{"5", "7", "5"}));
    EXPECT_TRUE(item("lbl7").front() == '<');

    // Pressing key codes 17 and then 122 sets lbl5 to 7 within 200 ms, and one second later it
    // returns to 5.
    keys.press(17);
    keys.press(122);
    clock.advance(200);
    EXPECT_EQ(w.panel.lbl5.caption(), "7");
    clock.advance(1000);
    EXPECT_EQ(w.panel.lbl5.caption(), "5");
}

TEST_F(DovrelWindow, SizeToggleDisplayMenuResetAndUnload) {
    auto& w = load();
    w.panel.Label7[0].click();
    EXPECT_EQ(w.window.height(), 2820);
    // The second label toggles between the large 7695 x 5250 size and a width of 4035, which is
    // not the starting width of 4335.
    w.panel.Label7[1].click();
    EXPECT_EQ(w.window.width(), 7695);
    EXPECT_EQ(w.window.height(), 5250);
    w.panel.Label7[1].click();
    EXPECT_EQ(w.window.width(), 4035);

    w.mnu_displDovrel.click();  // unchecked: minimise after two periods
    EXPECT_EQ(w.displayFlag, "0");
    // With the toggle set, the first 18 s period leaves the window normal and the second minimises
    // it.
    w.timer3Toggle = true;
    clock.advance(18000);
    EXPECT_EQ(w.window.windowState(), WindowState::Normal);
    clock.advance(18000);
    EXPECT_EQ(w.window.windowState(), WindowState::Minimized);

    // Bytes are received first so that reset has a trace to clear.
    port.arrive("FA000");
    w.mnu_reset.click();
    EXPECT_EQ(w.MSComm2.Text1.text(), "");

    // The position the user moved the window to is what the unload writes back.
    w.window.movedByUser(450, 300, 4035, 2820);
    bool ended = false;
    w.onUnloaded = [&] { ended = true; };
    // Quitting runs the whole unload: the callback fires, the port closes, the text poll stops,
    // and the position and the unchecked display flag are saved.
    w.mnu_beenden.click();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(port.portOpen());
    EXPECT_FALSE(w.MSComm2.Timer2.enabled());
    EXPECT_EQ(ini().readInt("Position", "FormLeft", -1), 450);
    EXPECT_EQ(ini().readInt("Position", "FormTop", -1), 300);
    EXPECT_EQ(ini().readInt("Position", "FormWidth", -1), 4035);
    EXPECT_EQ(ini().readText("Position", "FormVisible", ""), "0");
}
