// The amplifier's port: opening by the start-up timer, the open/close toggles and their texts,
// the send routine, the terminals.
#include "station_fixture.h"

namespace korvel::controller {
namespace {

// At 1999 ms the port is still closed; 1 ms later it is open, so Timer2 opens it at exactly two
// seconds.
TEST_F(Station, StartUpOpensThePortAfterTwoSecondsAndSendsAntennaOn) {
    form.Form_Load();
    clock.advance(1999);
    EXPECT_FALSE(port.portOpen());
    clock.advance(1);
    ASSERT_TRUE(port.portOpen());
    // The only write at open is the antenna line.
    EXPECT_EQ(port.written(), "ANTENNA = ON\r\n");
    EXPECT_EQ(form.sbrStatus.panelText("Settings"), "Comm Alpha, Port: 1 : 9600,n,8,1");
    EXPECT_TRUE(form.mnuOpen.checked());
    EXPECT_FALSE(form.mnu_Close_Port.checked());
    // Timer2 stops after opening, so ten more seconds bring no second open.
    EXPECT_TRUE(form.Timer6.enabled());
    EXPECT_FALSE(form.Timer2.enabled());
    EXPECT_EQ(meter.startTimers, 1);  // the meter panel is shown on a first run
    clock.advance(10000);
    EXPECT_EQ(port.openCount(), 1);
}

TEST_F(Station, OpenToggleClosesAnOpenPortAndCloseEntryOnlyCloses) {
    loadAndOpen();
    // mnuOpen toggles: on an open port it closes it. The two menu checks mirror the port state.
    form.mnuOpen.click();
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(form.sbrStatus.panelText("Settings"), "Comm Alpha: Closed ");
    EXPECT_TRUE(form.mnu_Close_Port.checked());
    EXPECT_FALSE(form.mnuOpen.checked());
    // mnu_Close_Port only closes, and on a closed port it changes nothing.
    form.mnu_Close_Port.click();  // already closed: nothing happens
    EXPECT_FALSE(port.portOpen());
    form.mnuOpen.click();
    form.mnu_Close_Port.click();
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(form.sbrStatus.panelText("Settings"), "Comm Alpha: Closed ");
}

TEST_F(Station, FailedOpenShowsTheCauseAndStaysClosed) {
    form.Form_Load();
    // The one failing open makes Timer2's attempt fail. The cause reaches a single exclamation
    // message, and the port stays closed.
    port.failNextOpen("Permission denied");
    clock.advance(2000);
    EXPECT_FALSE(port.portOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Permission denied"), std::string::npos);
    EXPECT_EQ(messages.shown[0].style, style::exclamation);
    EXPECT_EQ(form.sbrStatus.panelText("Settings"), "Comm Alpha: Closed ");
}

TEST_F(Station, ADeviceThatGoesAwayIsReopenedWhenItComesBack) {
    loadAndOpen();
    // A line that breaks is logged, not shown in a message, and the port waits for the device to
    // return.
    port.breakLine("device went away");
    EXPECT_EQ(form.sbrStatus.panelText("Settings"),
              "Comm Alpha: Closed - device gone, waiting for it");
    EXPECT_TRUE(form.mnu_Close_Port.checked());
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(messages.logged.size(), 1u);
    EXPECT_NE(messages.logged[0].find("device went away"), std::string::npos);
    EXPECT_TRUE(port.waitingForDevice());

    // The node comes back before its driver is ready: the reopen fails, is said once on the
    // status bar and in the log, never in a message, and is tried again until it succeeds.
    port.deviceBack();
    // Every reopen now fails with this cause until the failures are cleared.
    port.failOpens("Inappropriate ioctl for device");
    // Thirty seconds of failed reopens add just one log entry and write nothing to the port.
    clock.advance(30000);
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(form.sbrStatus.panelText("Settings"),
              "Comm Alpha: Closed - device not ready, retrying");
    ASSERT_EQ(messages.logged.size(), 2u);
    EXPECT_NE(messages.logged[1].find("Inappropriate ioctl"), std::string::npos);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(port.written(), "");

    // Once opens succeed again, the watch reopens within five seconds.
    port.clearOpenFailures();
    clock.advance(5000);
    EXPECT_TRUE(port.portOpen());
    EXPECT_EQ(port.written(), "ANTENNA = ON\r\n");  // greeted as at an open by hand
    EXPECT_EQ(form.sbrStatus.panelText("Settings"), "Comm Alpha, Port: 1 : 9600,n,8,1");
    EXPECT_TRUE(form.mnuOpen.checked());
    EXPECT_FALSE(form.mnu_Close_Port.checked());
    // The successful reopen adds a third log entry.
    EXPECT_EQ(messages.logged.size(), 3u);

    // Closed by hand while waiting: it stays closed when the device returns.
    port.breakLine("device went away");
    // Closing by hand while waiting ends the wait, so a device that returns later is left closed.
    form.mnu_Close_Port.click();
    EXPECT_FALSE(port.waitingForDevice());
    port.deviceBack();
    clock.advance(30000);
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(form.sbrStatus.panelText("Settings"), "Comm Alpha: Closed ");
}

TEST_F(Station, AFailedOpenByHandWhileTheDeviceIsAwayLeavesTheWatchGoing) {
    loadAndOpen();
    port.breakLine("device went away");
    // This open by hand fails while the node is away, shows one message, and leaves the status
    // saying it is waiting.
    form.mnuOpen.click();  // the node is not there yet
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(form.sbrStatus.panelText("Settings"),
              "Comm Alpha: Closed - device gone, waiting for it");
    port.deviceBack();
    clock.advance(5000);
    EXPECT_TRUE(port.portOpen());
    EXPECT_EQ(port.written(), "ANTENNA = ON\r\n");
}

TEST_F(Station, ADeviceThatReturnsDuringTheUnloadIsNotOpenedAgain) {
    loadAndOpen();
    port.breakLine("device went away");
    // Form_Unload during the wait means a device that returns later is neither opened nor greeted.
    form.Form_Unload();
    port.deviceBack();
    clock.advance(30000);
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(port.written().find("ANTENNA"), std::string::npos);
}

TEST_F(Station, SendingClearsCommandLineAndFinishedReplies) {
    loadAndOpen();
    // Finished lines go; the line still arriving stays for the rest of its reply.
    form.Text1.setText("ERROR\r\nPARTIAL");
    form.Text2.setText("STAT");
    form.taste();
    EXPECT_EQ(port.written(), "STAT\r\n");
    EXPECT_EQ(form.Text2.text(), "");
    EXPECT_EQ(form.Text1.text(), "PARTIAL");
    // With the port closed, a send writes nothing, yet it still clears the command line and the
    // whole reply buffer.
    form.mnu_Close_Port.click();
    port.clearWrites();
    form.Text1.setText("PARTIAL");
    form.Text2.setText("AC ON");
    form.taste();
    EXPECT_EQ(port.written(), "");
    EXPECT_EQ(form.Text2.text(), "");
    EXPECT_EQ(form.Text1.text(), "");
}

TEST_F(Station, TypingWithEchoOffSendsEachKeyAndShowsLines) {
    loadAndOpen();
    form.Term1.typeKey('S');
    form.Term1.typeKey(13);
    form.Term1.typeKey(10);
    // With echo off, each key, CR and LF included, goes to the port as its own write.
    EXPECT_EQ(port.writes(), (std::vector<std::string>{"S", "\r", "\n"}));
    EXPECT_EQ(form.Term1.text(), "S\r\n");
    // The caret sits after the three typed characters.
    EXPECT_EQ(form.Term1.selStart(), 3);
}

TEST_F(Station, TypingWithEchoOnOrPortClosedOnlyEdits) {
    // Echo1 is stored before load, so the form reads it at Form_Load.
    store_("Echo1", "True");
    loadAndOpen();
    form.Term1.typeKey('A');
    EXPECT_EQ(port.written(), "A");
    EXPECT_EQ(form.Term1.text(), "A");
    form.mnu_Close_Port.click();
    port.clearWrites();
    // With the port closed, the key only edits the send window.
    form.Term1.typeKey('B');
    EXPECT_EQ(port.written(), "");
    EXPECT_EQ(form.Term1.text(), "AB");
}

TEST_F(Station, KeyInReceiveWindowMovesFocusToSendWindow) {
    const ui::Control* focused = nullptr;
    // The hook records which control gets the focus.
    form.setFocus = [&](ui::Control& c) { focused = &c; };
    form.Term.pressKeyDown('A');
    EXPECT_EQ(focused, &form.Term1);
}

struct AppendCase {
    std::string shown, chunk, expected;
};

TEST(KorvelTerminal, AppendHandlesLineEndsAndBackspaces) {
    // A lone CR becomes CR LF and a lone LF is dropped. A backspace removes the character before
    // it, even one shown before the chunk, as in "XYZ" with "\bQ" giving "XYQ". The caret ends at
    // the end of the text each time.
    const AppendCase cases[] = {
        {"", "AB\r\nC", "AB\r\nC"}, {"", "AB\rC", "AB\r\nC"}, {"", "A\nB", "AB"},
        {"XYZ", "\bQ", "XYQ"},      {"", "AB\bC", "AC"},      {"12", "\b", "1"},
    };
    for (const auto& c : cases) {
        ui::TextBox term;
        term.setMultiLine(true);
        term.setText(c.shown);
        frmAlpha::AppendToTerminal(term, c.chunk);
        EXPECT_EQ(term.text(), c.expected) << "chunk " << c.chunk;
        EXPECT_EQ(term.selStart(), static_cast<long>(term.text().size()));
    }
}

TEST(KorvelTerminal, DropsTheOldest4096CharactersBeyond16000) {
    ui::TextBox term;
    std::string old(16001, 'a');
    old[4096] = 'b';
    term.setText(old);
    frmAlpha::AppendToTerminal(term, "Z");
    // The text was 16001 characters, so appending removes exactly the first 4096: 16001 - 4096 + 1
    // = 11906 remain, starting with the 'b' placed at index 4096.
    EXPECT_EQ(term.text().size(), 16001u - 4096u + 1u);
    EXPECT_EQ(term.text().front(), 'b');
    EXPECT_EQ(term.text().back(), 'Z');
}

TEST(KorvelTerminal, StaysBoundedWhateverArrivesAtOnce) {
    ui::TextBox term;
    term.setMultiLine(true);
    const std::string carriageReturns(64 * 1024, '\r');
    // Each CR is shown as CR LF, so one read alone would exceed the limit; the bound is checked
    // after every read.
    for (int read = 0; read < 16; ++read) {  // 1 MB of CR in 64 KB reads
        frmAlpha::AppendToTerminal(term, carriageReturns);
        ASSERT_LE(term.text().size(), 16000u + 4096u) << "after read " << read;
    }
    // Trimming keeps whole line ends, so the text ends in CR LF.
    EXPECT_EQ(term.text().substr(term.text().size() - 2), "\r\n");
    // A line ending in a lone CR is completed to CR LF after the trim.
    frmAlpha::AppendToTerminal(term, "STATE = STANDBY\r");
    EXPECT_EQ(term.text().substr(term.text().size() - 17), "STATE = STANDBY\r\n");
}

}  // namespace
}  // namespace korvel::controller
