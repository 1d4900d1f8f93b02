// Start-up, the layouts, the stored settings, the menu flags, help, about and shutdown.
#include <korvel/version.h>

#include "shell/frm_about.h"
#include "station_fixture.h"

namespace korvel::controller {
namespace {

// With an empty store, start-up turns the default geometry into layout 1: width 8900 and height
// 4725, with the right edge held at 9000. Left therefore becomes 9000 - 8900 = 100, while top
// keeps 1000. The test also checks the port defaults, a single fault-viewer load and the
// twelve-row status grid.
TEST_F(Station, FirstRunAppliesLayoutOneToTheDefaultGeometry) {
    form.Form_Load();
    EXPECT_EQ(form.Me.left(), 100);
    EXPECT_EQ(form.Me.top(), 1000);
    EXPECT_EQ(form.Me.width(), 8900);
    EXPECT_EQ(form.Me.height(), 4725);
    EXPECT_EQ(form.mainRightEdge, 9000);
    EXPECT_TRUE(form.mnuAlphaControl.checked());
    EXPECT_TRUE(form.mnuMeterpanel.checked());
    EXPECT_EQ(form.meterPanelShown, 1);
    EXPECT_TRUE(meter.shown);
    // No stored source flag means none of the six source entries is ticked.
    for (ui::MenuEntry* e : {&form.mnuDirectControl, &form.mnuDovrelTRX, &form.mnuDovrelTRXman,
                             &form.mnuDovrelOmni, &form.mnuDXLab, &form.mnuHRD})
        EXPECT_FALSE(e->checked()) << e->caption();
    EXPECT_EQ(form.Me.caption(), std::string("Alpha 87A Communication  ") + versionText);
    EXPECT_EQ(port.commPort(), 1);
    EXPECT_EQ(port.settings(), "9600,n,8,1");
    EXPECT_EQ(faults.loads, 1);
    EXPECT_EQ(form.flex1.rows(), 12);
    EXPECT_EQ(form.flex1.textMatrix(10, 0), "HV");
    EXPECT_EQ(form.flex1.textMatrix(0, 1), "Status indicator");
    // The grid grows by 240 per row plus 90, so twelve rows give 2970.
    EXPECT_EQ(form.flex1.height(), 240 * 12 + 90);
    EXPECT_TRUE(form.Timer1.enabled());
    EXPECT_TRUE(form.Timer2.enabled());
}

// Every key is saved before Form_Load so that start-up reads it back. A Framesize of "2" chooses
// layout 2 instead of layout 1, and "Meter" "False" keeps the meter panel hidden.
TEST_F(Station, StoredValuesAreRestored) {
    const std::pair<const char*, const char*> values[] = {
        {"DovrelTRX_man", "1"},       {"Framesize", "2"},
        {"frmNorbSwvisible", "1"},    {"Stelvovisible1", "1"},
        {"Meter", "False"},           {"Quillet_Start_go", "1"},
        {"MainLeft", "3000"},         {"MainTop", "500"},
        {"MainWidth", "9000"},        {"MainHeight", "6000"},
        {"Settings1", "38400,n,8,1"}, {"COM-Port1", "3"},
        {"Handshaking", "2"},         {"Echo1", "True"}};
    for (const auto& [key, value] : values)
        store_(key, value);
    form.Form_Load();
    EXPECT_TRUE(form.mnuDovrelTRXman.checked());
    EXPECT_TRUE(form.Frame4.visible());
    EXPECT_TRUE(form.Frame9.visible());
    EXPECT_FALSE(form.Frame50.visible());
    EXPECT_TRUE(form.mnuAlphaControlMin.checked());
    EXPECT_FALSE(form.flex1.visible());
    // Layout 2 replaces the stored width of 9000 with 6300, and then left is recomputed from the
    // stored right edge.
    EXPECT_EQ(form.Me.width(), 6300);
    EXPECT_EQ(form.Me.left(), 12000 - 6300);  // the right edge 3000 + 9000 is held
    EXPECT_TRUE(form.mnuNorbant.checked());
    EXPECT_TRUE(form.mnuStelvo.checked());
    EXPECT_TRUE(form.mnuQuillet.checked());
    EXPECT_FALSE(form.mnuMeterpanel.checked());
    EXPECT_EQ(form.meterPanelShown, 0);
    EXPECT_EQ(port.settings(), "38400,n,8,1");
    EXPECT_EQ(port.commPort(), 3);
    EXPECT_EQ(port.handshaking(), 2);
    EXPECT_TRUE(form.echoOn);
    // The Settings panel text is checked only after 2000 ms, the time the fixture also waits for
    // Timer2 to open the port.
    clock.advance(2000);
    EXPECT_EQ(form.sbrStatus.panelText("Settings"), "Comm Alpha, Port: 3 : 38400,n,8,1");
}

// Every stored value is either out of range or not a number. Framesize 5 matches no layout, so the
// raw defaults stay: left 1000, width 8000 and top 1000, instead of layout 1's 100 and 8900. The
// other keys fall back to their own defaults.
TEST_F(Station, UnusableStoredValuesFallBackToDefaults) {
    const std::pair<const char*, const char*> values[] = {
        {"Framesize", "5"},    {"MainLeft", "abc"}, {"DovrelTRX", "99999"}, {"Meter", "maybe"},
        {"Settings1", "fast"}, {"COM-Port1", "x"},  {"MainWidth", "1e30"},  {"MainTop", "-3e9"}};
    for (const auto& [key, value] : values)
        store_(key, value);
    form.Form_Load();
    EXPECT_FALSE(form.mnuAlphaControl.checked());  // no layout applied
    EXPECT_EQ(form.Me.left(), 1000);
    EXPECT_EQ(form.Me.width(), 8000);
    EXPECT_EQ(form.Me.top(), 1000);
    // A source flag of 99999 is not taken over, so the flag stays 0.
    EXPECT_EQ(form.DovrelTRX, 0);
    // "maybe" is neither True nor False, so the meter panel stays on as it is by default.
    EXPECT_TRUE(form.mnuMeterpanel.checked());
    EXPECT_EQ(port.settings(), "9600,n,8,1");
    EXPECT_EQ(port.commPort(), 1);
}

// Each layout entry is clicked in turn and must give its own size, its layout number and a tick,
// while left + width stays at 9000. That edge comes from layout 1, applied at first run. The last
// row returns to layout 1.
TEST_F(Station, LayoutsHoldTheRightEdge) {
    form.Form_Load();
    struct Layout {
        ui::MenuEntry* entry;
        double width, height;
        int number;
    };
    const Layout layouts[] = {{&form.mnuAlphaControlMin, 6300, 4725, 2},
                              {&form.mnuDiagnosis, 6320, 5255, 3},
                              {&form.mnuOpenComplete, 15430, 5215, 4},
                              {&form.mnuAlphaControl, 8900, 4725, 1}};
    for (const auto& l : layouts) {
        l.entry->click();
        EXPECT_EQ(form.Me.width(), l.width);
        EXPECT_EQ(form.Me.height(), l.height);
        EXPECT_EQ(form.Me.left() + form.Me.width(), 9000);
        EXPECT_EQ(form.windowLayout, l.number);
        EXPECT_TRUE(l.entry->checked());
    }
}

// Diagnosis sends EXT OFF and SF at once, then HF 200 ms later. It also stops Timer6, swaps Frame5
// for Frame6 and empties the terminal. Ending diagnosis brings back the caption, Timer6, Frame5
// and layout 1's width of 8900.
TEST_F(Station, DiagnosisAndBack) {
    loadAndOpen();
    form.Term.setText("old traffic");
    form.mnuDiagnosis.click();
    EXPECT_EQ(port.written(), "EXT OFF\r\r\nSF\r\n");
    EXPECT_FALSE(form.Timer6.enabled());
    EXPECT_EQ(form.Me.caption(), "Alpha 87A Diagnosis");
    EXPECT_TRUE(form.Frame6.visible());
    EXPECT_FALSE(form.Frame5.visible());
    EXPECT_EQ(form.Term.text(), "");
    clock.advance(200);
    EXPECT_EQ(port.written(), "EXT OFF\r\r\nSF\r\nHF\r\n");
    form.mnuEndDiagnosis.click();
    EXPECT_EQ(form.Me.caption(), std::string("Alpha 87A Communication  ") + versionText);
    EXPECT_TRUE(form.Timer6.enabled());
    EXPECT_TRUE(form.Frame5.visible());
    EXPECT_FALSE(form.Frame6.visible());
    EXPECT_EQ(form.Me.width(), 8900);
}

// The complete window shows Frame5 and Frame6 side by side, with Frame6 moved to left 9120 and
// "Release: " in the caption. Closing it returns to layout 1's width even though layout 2 was
// chosen in between, and the grid shows again.
TEST_F(Station, CompleteCommunicationWindow) {
    loadAndOpen();
    form.mnuOpenComplete.click();
    EXPECT_EQ(port.written(), "EXT OFF\r\r\n");
    EXPECT_EQ(form.Me.caption(), std::string("Alpha 87A Communication  Release: ") + versionText);
    EXPECT_TRUE(form.Frame5.visible());
    EXPECT_TRUE(form.Frame6.visible());
    EXPECT_EQ(form.Frame6.left(), 9120);
    EXPECT_TRUE(form.Label2.visible());
    form.mnuAlphaControlMin.click();
    form.mnuCloseComplete.click();
    EXPECT_TRUE(form.flex1.visible());
    EXPECT_EQ(form.Me.width(), 8900);
}

// Choosing HRD clears the DovrelTRX flag and tick and swaps Frame9 for Frame50. Clicking the
// ticked HRD entry again turns every source off and hides all four panels. Each of the three
// clicks closes the same four windows, which gives the twelve names.
TEST_F(Station, SourceEntriesAreExclusiveTogglesAndCompanionsStoreFlags) {
    form.Form_Load();
    form.mnuDovrelTRX.click();
    EXPECT_EQ(form.DovrelTRX, 1);
    EXPECT_TRUE(form.Frame9.visible());
    form.mnuHRD.click();
    EXPECT_EQ(form.DovrelTRX, 0);
    EXPECT_EQ(form.HRDApplication, 1);
    EXPECT_FALSE(form.mnuDovrelTRX.checked());
    EXPECT_TRUE(form.Frame50.visible());
    EXPECT_FALSE(form.Frame9.visible());
    form.mnuHRD.click();
    EXPECT_EQ(form.HRDApplication, 0);
    for (ui::Frame* f : {&form.Frame4, &form.Frame8, &form.Frame9, &form.Frame50})
        EXPECT_FALSE(f->visible());
    EXPECT_EQ(shell.closed, (std::vector<std::string>{"Dovrel", "Dovrel1", "Norbant", "Stelvo",
                                                      "Dovrel", "Dovrel1", "Norbant", "Stelvo",
                                                      "Dovrel", "Dovrel1", "Norbant", "Stelvo"}));
    // The three companion entries are toggled on and the meter is toggled off. Form_Unload then
    // writes these flags, so the meter is stored as "False" and its panel is hidden.
    form.mnuStelvo.click();
    form.mnuNorbant.click();
    form.mnuQuillet.click();
    form.mnuMeterpanel.click();
    form.Form_Unload();
    EXPECT_EQ(stored("Stelvovisible1"), "1");
    EXPECT_EQ(stored("frmNorbSwvisible"), "1");
    EXPECT_EQ(stored("Quillet_Start_go"), "1");
    EXPECT_EQ(stored("Meter"), "False");
    EXPECT_FALSE(meter.shown);
}

// The minimized window is set back to Normal during shutdown, and the stored position is the one
// from movedByUser. shell.closed is cleared first so that only the closes done by shutdown are
// compared.
TEST_F(Station, ShutdownLeavesExtendedModeClosesAndSaves) {
    loadAndOpen();
    form.mnuDovrelOmni.click();
    form.Me.movedByUser(2000, 1500, 9100, 4800);
    form.Me.setWindowState(ui::WindowState::Minimized);
    shell.closed.clear();
    form.Me.requestClose();
    EXPECT_EQ(port.written(), "EXT OFF\r\r\n");
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(form.Me.windowState(), ui::WindowState::Normal);
    // The DovrelOmni choice made earlier is saved as 1 and the other flags as 0. Framesize stays
    // "1" because no layout entry was clicked after load.
    const std::pair<const char*, const char*> expected[] = {
        {"MainLeft", "2000"},   {"MainTop", "1500"}, {"MainWidth", "9100"},
        {"MainHeight", "4800"}, {"DovrelOmni", "1"}, {"DovrelTRX", "0"},
        {"DirectControl", "0"}, {"Framesize", "1"},  {"Meter", "True"},
        {"Stelvovisible1", "0"}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(stored(key), value) << key;
    // Shutdown closes Norbant and Stelvo first, which differs from the order used on a source
    // change.
    EXPECT_EQ(shell.closed, (std::vector<std::string>{"Norbant", "Stelvo", "Dovrel", "Dovrel1"}));
    EXPECT_EQ(shell.quits, 1);
    // mnuExit is the second close request here, after requestClose.
    form.mnuExit.click();  // a second request does not run the unload again
    EXPECT_EQ(shell.quits, 1);
}

TEST_F(Station, HelpOpensTheShippedPage) {
    form.Form_Load();
    form.mnuHelp.click();
    ASSERT_EQ(shell.opened.size(), 1u);
    // Only the page's tail is matched, so the folder in front of it may vary.
    EXPECT_NE(shell.opened[0].find("/korvel_com_en/korvel_comm_e.html"), std::string::npos);
}

// The about box is built from the shell and messages doubles alone. While the system information
// tool is unavailable, a click shows one German message. Once systemInformationAvailable is true,
// a further click adds no message.
TEST(KorvelAbout, SystemInformationToolMissing) {
    RecordingShellServices shell;
    RecordingMessages messages;
    frmAbout about(shell, messages);
    EXPECT_EQ(about.lblVersion.caption(), std::string("Version: ") + versionText);
    about.cmdSysInfo.click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Systeminformationsprogramm zur Zeit nicht verfügbar.");
    shell.systemInformationAvailable = true;
    about.cmdSysInfo.click();
    EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
}  // namespace korvel::controller
