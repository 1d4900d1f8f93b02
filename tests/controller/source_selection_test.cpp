// The frequency source: the exclusive menu entries with their flags, panels and calls, the
// server start sequence and its link routines, the process check, and keeping the server
// linked (no second server, waiting for a starting server, linking again after it was gone).
#include "following_fixture.h"

namespace korvel::controller {
namespace {

// The four windows are asked to close in this order on every change of source, switching off
// included.
const std::vector<std::string> closeOrder = {"Dovrel", "Dovrel1", "Norbant", "Stelvo"};

// For each of the six sources, a click sets its flag, leaves exactly one flag set, ticks only its
// entry, shows its panels and makes its client calls. A second click on the ticked entry turns
// every source off again.
TEST_F(Following, EachSourceEntryIsExclusiveAndShowsItsPanels) {
    struct Case {
        // The entry and the flag are pointers to members, so one table row names both a menu entry
        // and the matching flag field on the same form.
        ui::MenuEntry frmAlphaControls::*entry;
        std::int16_t frmAlpha::*flag;
        bool frame4, frame8, frame9, frame50;
        std::vector<std::string> clientCalls;
        bool startSequence;
    };
    // DovrelTRX_man is the only source that shows Frame4 beside Frame9. DXLab uses Frame8, HRD
    // uses Frame50, and direct control shows no panel and starts no sequence. Each choice exits
    // the other outside client; DXLab also calls start and HRD calls HRDStart.
    const Case cases[] = {
        {&frmAlpha::mnuDirectControl,
         &frmAlpha::DirectControl,
         false,
         false,
         false,
         false,
         {"ExitDXLab", "ExitHRD"},
         false},
        {&frmAlpha::mnuDovrelTRX,
         &frmAlpha::DovrelTRX,
         false,
         false,
         true,
         false,
         {"ExitDXLab", "ExitHRD"},
         true},
        {&frmAlpha::mnuDovrelTRXman,
         &frmAlpha::DovrelTRX_man,
         true,
         false,
         true,
         false,
         {"ExitDXLab", "ExitHRD"},
         true},
        {&frmAlpha::mnuDovrelOmni,
         &frmAlpha::DovrelOmni,
         false,
         false,
         true,
         false,
         {"ExitDXLab", "ExitHRD"},
         true},
        {&frmAlpha::mnuDXLab,
         &frmAlpha::LabCommAap,
         false,
         true,
         false,
         false,
         {"ExitHRD", "start"},
         true},
        {&frmAlpha::mnuHRD,
         &frmAlpha::HRDApplication,
         false,
         false,
         false,
         true,
         {"ExitDXLab", "HRDStart"},
         true},
    };
    form.Form_Load();
    // Advancing 4000 ms lets the start-up sequence end before the first click.
    clock.advance(4000);
    // Both outside programs are listed as running, so the process check finds them and shows no
    // message, as the loop asserts.
    desktop.processes = {{1, "CI-V Commander.exe", ""}, {2, "HamRadioDeluxe.exe", ""}};
    for (const Case& c : cases) {
        ui::MenuEntry& entry = form.*c.entry;
        SCOPED_TRACE(entry.caption());
        shell.closed.clear();
        clients.calls.clear();
        entry.click();
        EXPECT_EQ(form.*c.flag, 1);
        // Each flag is 0 or 1 here, so a sum of 1 proves that exactly one is set.
        int flagsSet = 0;
        for (std::int16_t flag : {form.DirectControl, form.DovrelTRX, form.DovrelTRX_man,
                                  form.DovrelOmni, form.LabCommAap, form.HRDApplication})
            flagsSet += flag;
        EXPECT_EQ(flagsSet, 1);
        for (ui::MenuEntry* other :
             {&form.mnuDirectControl, &form.mnuDovrelTRX, &form.mnuDovrelTRXman,
              &form.mnuDovrelOmni, &form.mnuDXLab, &form.mnuHRD})
            EXPECT_EQ(other->checked(), other == &entry) << other->caption();
        EXPECT_EQ(form.Frame4.visible(), c.frame4);
        EXPECT_EQ(form.Frame8.visible(), c.frame8);
        EXPECT_EQ(form.Frame9.visible(), c.frame9);
        EXPECT_EQ(form.Frame50.visible(), c.frame50);
        EXPECT_EQ(shell.closed, closeOrder);
        EXPECT_EQ(clients.calls, c.clientCalls);
        // An enabled Timer1 marks the start sequence, which runs for every source except direct
        // control.
        EXPECT_EQ(form.Timer1.enabled(), c.startSequence);
        EXPECT_TRUE(messages.shown.empty());
        clock.advance(4000);  // the start sequence runs out

        // Clicking the ticked entry turns every source off.
        shell.closed.clear();
        clients.calls.clear();
        entry.click();
        EXPECT_EQ(form.*c.flag, 0);
        EXPECT_FALSE(entry.checked());
        for (ui::Frame* panel : {&form.Frame4, &form.Frame8, &form.Frame9, &form.Frame50})
            EXPECT_FALSE(panel->visible());
        EXPECT_EQ(shell.closed, closeOrder);
        // Switching off calls only the exit routine of the client that was active; the Dovrel
        // sources and direct control make no client call.
        std::vector<std::string> exits;
        if (c.entry == &frmAlpha::mnuDXLab)
            exits = {"ExitDXLab"};
        if (c.entry == &frmAlpha::mnuHRD)
            exits = {"ExitHRD"};
        EXPECT_EQ(clients.calls, exits);
        EXPECT_FALSE(form.Timer1.enabled());
    }
}

// With DovrelTRX stored, nothing starts at 2999 ms. At 3000 ms "dovrel" is started, and because no
// server answers, Frame9 reads "No server" and lbl4 turns red.
TEST_F(Following, TheStartSequenceLinksOrStartsTheServerOfTheChosenSource) {
    store_("DovrelTRX", "1");
    form.Form_Load();
    clock.advance(2999);
    EXPECT_TRUE(desktop.started.empty());
    clock.advance(1);  // Timer1 after 2 s, then Timer8's first two steps
    EXPECT_EQ(desktop.started, (std::vector<std::string>{"dovrel"}));
    EXPECT_EQ(form.Frame9.caption(), "No server");
    EXPECT_EQ(form.lbl4.foreColor(), ui::colors::red);
    clock.advance(500);  // the sequence ends

    // Switching to the bridge: the Dovrel window is asked to close at once, and 3.5 s later
    // the bridge is started when nobody answers.
    shell.closed.clear();
    desktop.started.clear();
    form.mnuDovrelOmni.click();
    EXPECT_EQ(shell.closed.front(), "Dovrel");
    EXPECT_EQ(form.Frame9.caption(), "TRX Freq");
    // Nothing is started for 3499 ms after the click; "dovrel3" starts at exactly 3500 ms.
    clock.advance(3499);
    EXPECT_TRUE(desktop.started.empty());
    clock.advance(1);
    EXPECT_EQ(desktop.started, (std::vector<std::string>{"dovrel3"}));
}

// Two source flags are stored at once. No link opens and nothing starts even though a server is
// running, yet Frame4 for the manual flag is shown.
TEST_F(Following, AnInconsistentStoreLinksNoServer) {
    store_("DovrelTRX_man", "1");
    store_("DovrelOmni", "1");
    startServer();
    form.Form_Load();
    clock.advance(20000);
    EXPECT_FALSE(form.lbl4Link.isOpen());
    EXPECT_TRUE(desktop.started.empty());
    EXPECT_TRUE(form.Frame4.visible());
}

// With no source flag only Frame9 is visible. Nothing is started within 20 s, and Frame9 keeps its
// "TRX Freq" caption.
TEST_F(Following, NoSourceFlagKeepsThePanelsAsDesigned) {
    form.Form_Load();
    EXPECT_FALSE(form.Frame4.visible());
    EXPECT_FALSE(form.Frame8.visible());
    EXPECT_TRUE(form.Frame9.visible());
    EXPECT_FALSE(form.Frame50.visible());
    clock.advance(20000);
    EXPECT_TRUE(desktop.started.empty());
    EXPECT_EQ(form.Frame9.caption(), "TRX Freq");
}

// A process counts as CI-V Commander when its path carries that name, even if its executable is
// wine-preloader. The lowercase name is not accepted, so the match is case-sensitive. HRD is
// accepted when "HamRadioDeluxe" appears inside the name, but not in lowercase. DovrelTRX has no
// check.
TEST_F(Following, TheProcessCheckWarnsWhenTheOutsideProgramIsNotRunning) {
    struct Case {
        const char* flag;
        std::vector<desktop::ProcessInfo> processes;
        const char* message;  // nullptr: none
        const char* title;
    };
    const Case cases[] = {
        {"LabCommAap", {}, "Start CI-V Commander first", "DXLab Application"},
        {"LabCommAap", {{7, "wine-preloader", "C:\\DXLab\\CI-V Commander.exe"}}, nullptr, ""},
        {"LabCommAap",
         {{7, "ci-v commander.exe", ""}},
         "Start CI-V Commander first",
         "DXLab Application"},
        {"HRDApplication", {{9, "HamRadioDeluxe.exe", ""}}, nullptr, ""},
        {"HRDApplication", {{9, "MyHamRadioDeluxeHelper", ""}}, nullptr, ""},
        {"HRDApplication",
         {{9, "hamradiodeluxe", ""}},
         "Start Ham Radio Deluxe first",
         "HRD Application"},
        {"DovrelTRX", {}, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " " +
                     (c.processes.empty() ? "" : c.processes.front().executableName));
        // All three flags are reset to "0" before each case so that only the case's flag is on.
        for (const char* key : {"LabCommAap", "HRDApplication", "DovrelTRX"})
            store_(key, "0");
        store_(c.flag, "1");
        desktop.processes = c.processes;
        messages.shown.clear();
        // Form_Load runs again on the same form for each case.
        form.Form_Load();  // start-up runs the check
        if (!c.message) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        EXPECT_EQ(messages.shown[0].title, c.title);
        EXPECT_EQ(messages.shown[0].style, style::exclamationCancelTryContinue);
    }
}

// With a server already up, loading opens the Label3 and Label12 links without starting anything.
// Frame9 keeps "TRX Freq" and lbl4 keeps the normal text color.
TEST_F(Following, ARunningServerIsLinkedAndNeverStartedASecondTime) {
    loadLinked();
    EXPECT_TRUE(desktop.started.empty());  // although the server refuses Label6's link
    EXPECT_TRUE(form.Label3Link.isOpen());
    EXPECT_TRUE(form.Label12Link.isOpen());
    EXPECT_EQ(form.Frame9.caption(), "TRX Freq");
    EXPECT_EQ(form.lbl4.foreColor(), ui::colors::windowText);
}

// "dovrel" is started at 3000 ms, and the fake server comes up 1200 ms later. While it only holds
// its title, lbl4's link stays closed. Once it serves, the link opens within one retry period and
// lbl4 shows the served frequency.
TEST_F(Following, AStartedServerIsLinkedWhenItComesUp) {
    store_("DovrelTRX", "1");
    form.Form_Load();
    clock.advance(3000);
    ASSERT_EQ(desktop.started, (std::vector<std::string>{"dovrel"}));
    clock.advance(1200);
    // The server takes its name before it serves the topic: Korvel keeps trying.
    server = std::make_unique<FakeServer>(bus, false);
    server->title.start();
    EXPECT_FALSE(form.lbl4Link.isOpen());
    server->lbl6.setText("14195");
    server->serve();
    clock.advance(LinkKeeper::retryMs);
    ASSERT_TRUE(form.lbl4Link.isOpen());
    EXPECT_EQ(form.lbl4.caption(), "14195");
    EXPECT_EQ(form.Frame9.caption(), "TRX Freq");
    // The frequency found when linking is followed.
    EXPECT_EQ(port.written(), "ANTENNA = ON\r\nfreq 14195\r\n");
    EXPECT_EQ(desktop.started.size(), 1u);
}

// The program to start is missing. After the start delay, the patience time and one more second,
// it has been tried only once, no message is shown and "No server" stays. The count of armed
// timers does not change over the next 60 s, so nothing keeps polling, yet a server that appears
// later is linked right after startServer.
TEST_F(Following, AServerThatNeverComesUpIsGivenUpQuietlyAndLinkedWhenItAppearsLater) {
    store_("DovrelTRX", "1");
    desktop.missingPrograms = {"dovrel"};
    form.Form_Load();
    clock.advance(3000 + LinkKeeper::patienceMs + 1000);
    EXPECT_EQ(desktop.started.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(form.Frame9.caption(), "No server");
    const std::size_t idleTimers = clock.armedCount();
    clock.advance(60000);
    EXPECT_EQ(clock.armedCount(), idleTimers);
    startServer();
    EXPECT_TRUE(form.lbl4Link.isOpen());
}

// When the server leaves, the link closes, Frame9 reads "No server" in red and the form stays
// loaded. Nothing restarts it within 30 s. When it returns, the link reopens and the new frequency
// 21300 reaches the port.
TEST_F(Following, AServerThatGoesAwayIsLinkedAgainWhenItComesBack) {
    loadLinked();
    tune("14195");
    clock.advance(1000);
    endServer();
    EXPECT_FALSE(form.lbl4Link.isOpen());
    EXPECT_EQ(form.Frame9.caption(), "No server");
    EXPECT_EQ(form.lbl4.foreColor(), ui::colors::red);
    EXPECT_FALSE(form.unloaded());
    clock.advance(30000);
    EXPECT_TRUE(desktop.started.empty());  // Korvel does not restart a server that left

    port.clearWrites();
    startServer();
    tune("21300");  // the radio moved while the server was away
    ASSERT_TRUE(form.lbl4Link.isOpen());
    EXPECT_EQ(form.Frame9.caption(), "TRX Freq");
    EXPECT_NE(port.written().find("freq 21300\r\n"), std::string::npos) << port.written();
}

// Direct control closes the link. A server that comes back afterwards is neither linked nor
// started, because the chosen source uses no server.
TEST_F(Following, AnotherSourceLetsTheOldServerGo) {
    loadLinked();
    form.mnuDirectControl.click();
    EXPECT_FALSE(form.lbl4Link.isOpen());
    endServer();
    startServer();
    clock.advance(10000);
    EXPECT_FALSE(form.lbl4Link.isOpen());
    EXPECT_TRUE(desktop.started.empty());
}

// Unload closes both links, closes the windows in shutdown order and ends with the clients'
// unload. A tune after that no longer reaches lbl4, which reads "0".
TEST_F(Following, ShutdownClosesTheLinksAndTheServerWindows) {
    loadLinked();
    shell.closed.clear();
    form.Form_Unload();
    EXPECT_FALSE(form.lbl4Link.isOpen());
    EXPECT_FALSE(form.lbl7Link.isOpen());
    EXPECT_EQ(shell.closed, (std::vector<std::string>{"Norbant", "Stelvo", "Dovrel", "Dovrel1"}));
    EXPECT_EQ(clients.calls.back(), "unload");
    tune("14195");
    EXPECT_EQ(form.lbl4.caption(), "0");
}

}  // namespace
}  // namespace korvel::controller
