// Frequency following: the 10 kHz step rule, the go cycle on the manual clock, the periodic
// frequency step, the close request, the client frequency poke and the VFO panel.
#include "following_fixture.h"

namespace korvel::controller {
namespace {

// The cases run in order against one form, so each expectation depends on the step the earlier
// cases left. "14021" to "14029" round down to the 14020 step already shown and start nothing.
// "14025" after "14030" drops back to 14020, which differs from the last step, so a cycle starts.
TEST_F(Following, OnlyANewTenKilohertzStepStartsAGoCycle) {
    loadLinked();
    struct Case {
        const char* caption;
        bool goCycle;
        const char* lbl5;
    };
    // "07050" shows as "7050". "30000" is accepted and "30001" is not. "1000" itself is refused,
    // yet "1001" starts a cycle and shows the step "1000". Refused texts leave the last step
    // "7050" shown.
    const Case cases[] = {
        {"14020", true, "14020"},
        {"14021", false, "14020"},
        {"14022", false, "14020"},
        {"14029", false, "14020"},
        {"14030", true, "14030"},
        {"14025", true, "14020"},
        {"07050", true, "7050"},
        // No frequency the amplifier can use: nothing starts, the last step stays.
        {"900", false, "7050"},
        {"1000", false, "7050"},
        {"abc", false, "7050"},
        {"0", false, "7050"},
        {"-14200", false, "7050"},
        {"99999999999", false, "7050"},
        {"99999999", false, "7050"},
        {"144300", false, "7050"},
        {"30001", false, "7050"},
        {"14.195", false, "7050"},
        {"21300\r\nOPER ON", false, "7050"},
        {"30000", true, "30000"},
        {"1001", true, "1000"},
    };
    for (const Case& c : cases) {
        // Counting the difference, not the total, keeps each case apart from the "11" commands
        // sent by the cases before it.
        const int before = count("11");
        tune(c.caption);
        EXPECT_EQ(count("11") - before, c.goCycle ? 1 : 0) << c.caption;
        EXPECT_EQ(form.lbl5.caption(), c.lbl5) << c.caption;
        // A step that arrives while a cycle runs is held back instead of starting its own cycle.
        // Letting each cycle end therefore makes every case start fresh.
        clock.advance(1000);  // the cycle ends
    }
}

TEST_F(Following, ManOrTheManualSourceOrAClosedPortStartNoCycle) {
    loadLinked();
    form.Command7.click();  // "Auto" gives way to "Man"
    ASSERT_TRUE(form.Command6.visible());
    // Under "Man" the step is still followed: lbl5 and lastFollowedFrequency move to 14190, though
    // no "11" goes out.
    tune("14195");
    EXPECT_EQ(count("11"), 0);
    EXPECT_EQ(form.lbl5.caption(), "14190");
    EXPECT_EQ(form.lastFollowedFrequency, 14190);

    // Command6 brings "Auto" back. A closed port then stops the cycle and also leaves lbl5 at the
    // old step, unlike "Man".
    form.Command6.click();
    ASSERT_TRUE(form.Command7.visible());
    form.mnu_Close_Port.click();
    tune("21300");
    EXPECT_EQ(count("11"), 0);
    EXPECT_EQ(form.lbl5.caption(), "14190");
}

// With the DovrelTRX_man source, tuning writes nothing to the port and sends no "11". Only the go
// button Command2 writes the freq line, which it does at once; the button stays yellow until the
// "10" a second later turns it green.
TEST_F(Following, TheManualSourceWaitsForTheGoButton) {
    loadLinked("DovrelTRX_man");
    tune("14195");
    EXPECT_EQ(count("11"), 0);
    EXPECT_EQ(written(), "");
    form.Command2.click();
    EXPECT_EQ(written(), "freq 14195\r\n");
    EXPECT_EQ(form.Command2.backColor(), ui::colors::yellow);
    clock.advance(1000);
    EXPECT_EQ(count("10"), 1);
    EXPECT_EQ(form.Command2.backColor(), ui::colors::green);
}

TEST_F(Following, AGoCycleSendsOneFreqAndEndsWithTenHalfToOneSecondLater) {
    loadLinked();
    tune("14195");
    EXPECT_EQ(written(), "freq 14195\r\n");
    EXPECT_EQ(form.Command2.backColor(), ui::colors::yellow);
    // While the cycle runs, Command2 is yellow and Label12 shows "7"; afterwards the server's lbl5
    // is back at "5".
    EXPECT_EQ(form.Label12.caption(), "7");
    // After 499 ms nothing has ended; 501 ms later "10" has been sent, so the end falls between
    // half a second and one second.
    clock.advance(499);
    EXPECT_EQ(count("10"), 0);
    clock.advance(501);
    EXPECT_EQ(count("10"), 1);
    EXPECT_EQ(form.Command2.backColor(), ui::colors::green);
    EXPECT_EQ(server->lbl5.text(), "5");
    EXPECT_EQ(written(), "freq 14195\r\n");
    // The server's go item alone (another client's "11") runs the same cycle.
    server->lbl5.setText("7");
    EXPECT_EQ(written(), "freq 14195\r\nfreq 14195\r\n");
    clock.advance(1000);

    // A text that is no frequency never reaches the amplifier, not even through a cycle.
    port.clearWrites();
    // The buffer was cleared above, so only this check is seen. A text with CR LF and a command is
    // forced through a go click and five seconds of ticks, and "OPER" must not reach the port.
    form.lbl4.setCaption("14195\r\nOPER ON");
    form.Command2.click();
    clock.advance(5000);
    EXPECT_EQ(written().find("OPER"), std::string::npos) << written();
}

TEST_F(Following, AStepDuringACycleIsSentWhenTheCycleEnds) {
    loadLinked();
    tune("14195");
    // The new step arrives 100 ms into the first cycle.
    clock.advance(100);
    tune("14255");  // the server's go item is still 7: "11" alone changes nothing
    EXPECT_EQ(written(), "freq 14195\r\n");
    // When the first cycle ends, the held step goes out as its own freq line.
    clock.advance(1000);
    EXPECT_EQ(written(), "freq 14195\r\nfreq 14255\r\n");
    clock.advance(1000);
    // The order on the server is the tune's "11", the ignored second "11", the first "10", then
    // the held step's own "11" and "10".
    EXPECT_EQ(server->commands, (std::vector<std::string>{"11", "11", "10", "11", "10"}));
    EXPECT_EQ(form.Command2.backColor(), ui::colors::green);
}

TEST_F(Following, ThePeriodicStepSendsTheServerFrequencyOnlyForTheAutomaticSource) {
    struct Case {
        std::int16_t frmAlpha::*source;
        const char* caption;
        int freqLines;
        std::vector<std::string> clientCalls;
    };
    const Case cases[] = {
        {&frmAlpha::DovrelTRX, "14195", 1, {}},
        {&frmAlpha::DovrelTRX, "900", 0, {}},
        {&frmAlpha::DovrelTRX_man, "14195", 0, {}},
        {&frmAlpha::DovrelOmni, "14195", 0, {}},
        {&frmAlpha::DirectControl, "14195", 0, {}},
        {&frmAlpha::LabCommAap, "14195", 0, {"Label7_change"}},
        {&frmAlpha::HRDApplication, "14195", 0, {"Label3_Change"}},
    };
    loadAndOpen();
    for (const Case& c : cases) {
        // All six flags are cleared before each case so that only the case's source is set;
        // without this, a flag set by an earlier case would stay on.
        for (std::int16_t* flag : {&form.DovrelTRX, &form.DovrelTRX_man, &form.DovrelOmni,
                                   &form.DirectControl, &form.LabCommAap, &form.HRDApplication})
            *flag = 0;
        form.*c.source = 1;
        form.lbl4.setCaption(c.caption);
        port.clearWrites();
        clients.calls.clear();
        clock.advance(5000);  // one frequency tick and one status tick
        const std::string sent = port.written();
        int freqLines = 0;
        // Each search restarts one character past the last hit, so every "freq " in the written
        // text is counted.
        for (std::size_t at = sent.find("freq "); at != std::string::npos;
             at = sent.find("freq ", at + 1))
            ++freqLines;
        EXPECT_EQ(freqLines, c.freqLines) << c.caption << " " << sent;
        if (c.freqLines) {
            EXPECT_NE(sent.find("freq 14195\r\n"), std::string::npos);
        }
        // "STAT" is expected in every case, including those with no freq line, so the status tick
        // runs whatever the source.
        EXPECT_NE(sent.find("STAT\r\n"), std::string::npos);
        // The LabCommAap and HRDApplication sources write no freq line; each one makes its own
        // single client call instead.
        EXPECT_EQ(clients.calls, c.clientCalls) << c.caption;
    }
}

// The station program serves lbl1 before Form_Load, so lbl7Link is open at load. The change to "1"
// before Timer2 fires counts for nothing. The change to "2" after two seconds quits the shell and
// unloads the form.
TEST_F(Following, TheStationProgramsCloseRequestCountsOnlyAfterStartUp) {
    auto wexford = std::make_unique<link::MemoryTransport>(bus);
    link::Source talk1(*wexford, "Wexford", "Talk1");
    link::ItemLabel item{"lbl1"};
    talk1.addItem(item);
    talk1.start();
    form.Form_Load();
    ASSERT_TRUE(form.lbl7Link.isOpen());
    item.setText("1");
    EXPECT_EQ(shell.quits, 0);
    clock.advance(2000);  // Timer2 opens the port and stops
    item.setText("2");
    EXPECT_EQ(shell.quits, 1);
    EXPECT_TRUE(form.unloaded());
    EXPECT_EQ(stored("DovrelTRX"), "0");  // the normal unload ran: settings saved
}

// The program appears five seconds after load, when the link is closed. Linking takes its current
// "busy" as the caption without treating it as a request; only the next change, "end", quits.
TEST_F(Following, AStationProgramStartedLaterIsLinkedAndItsStartValueIsNoRequest) {
    form.Form_Load();
    clock.advance(5000);
    EXPECT_FALSE(form.lbl7Link.isOpen());
    auto wexford = std::make_unique<link::MemoryTransport>(bus);
    link::Source talk1(*wexford, "Wexford", "Talk1");
    link::ItemLabel item{"lbl1"};
    item.setText("busy");
    talk1.addItem(item);
    talk1.start();
    ASSERT_TRUE(form.lbl7Link.isOpen());
    EXPECT_EQ(form.lbl7.caption(), "busy");
    EXPECT_EQ(shell.quits, 0);
    item.setText("end");
    EXPECT_EQ(shell.quits, 1);
}

TEST_F(Following, Label6IsPokedOnlyWhereItsLinkIsOpen) {
    loadLinked();
    EXPECT_EQ(form.Label6Link.linkMode(), link::mode::none);  // Dovrel offers no lbl7
    // With no open link, the caption change sends nothing to the server.
    form.Label6.setCaption("14195");
    EXPECT_TRUE(server->commands.empty());

    // A server under the same name that takes pokes into lbl7.
    endServer();
    // endServer drops the fixture's server. A new source then takes the same name and topic, and
    // lbl7 is the only item added with the true flag.
    link::MemoryTransport relay(bus);
    link::Source source(relay, "Dovrel", "Talk");
    link::ItemLabel lbl5{"lbl5"}, lbl6{"lbl6"}, lbl7{"lbl7"};
    source.addItem(lbl5);
    source.addItem(lbl6);
    source.addItem(lbl7, true);
    source.start();
    // Starting the source is enough to make Label6Link automatic, with no new load, and the next
    // caption lands in lbl7.
    ASSERT_EQ(form.Label6Link.linkMode(), link::mode::automatic);
    form.Label6.setCaption("7050");
    EXPECT_EQ(lbl7.text(), "7050");
}

TEST_F(Following, TheVfoButtonSwitchesTheSelectedVfoAndTheBoxShowsWholeNumbers) {
    form.Form_Load();
    // The calls are cleared after load, so only the two clicks' client calls are compared, in this
    // order.
    clients.calls.clear();
    form.Command50.click();
    EXPECT_EQ(form.Command50.caption(), "VFO B");
    EXPECT_EQ(form.Command50.backColor(), 0xC0FFFFu);
    EXPECT_EQ(form.selectedVfo, 2);
    form.Command50.click();
    EXPECT_EQ(form.Command50.caption(), "VFO A");
    EXPECT_EQ(form.Command50.backColor(), 0xC0C0FFu);
    EXPECT_EQ(form.selectedVfo, 1);
    EXPECT_EQ(clients.calls, (std::vector<std::string>{"Text4_Change", "Text5_Change"}));

    // Text50 rounds to a whole number: "14195.7" gives "14196", spaces are trimmed and "1e3" gives
    // "1000". Text that is no number, and empty text, stay as typed.
    const std::pair<const char*, const char*> boxes[] = {
        {"14195.7", "14196"}, {" 7050 ", "7050"}, {"1e3", "1000"}, {"abc", "abc"}, {"", ""}};
    for (const auto& [typed, shown] : boxes) {
        form.Text50.setText(typed);
        EXPECT_EQ(form.Text50.text(), shown) << typed;
    }
}

}  // namespace
}  // namespace korvel::controller

namespace korvel::controller {
namespace {

// Each source's reading of its outside texts: a usable frequency after its own rounding, or
// nothing.
TEST(FrequencySources, EachSourceGivesAUsableFrequencyOrNothing) {
    // The server source takes plain digits only: "07050" is 7050, but a trailing space, empty
    // text, the ten-character "0000014195", 1000 or less, and more than 30000 give nothing.
    const ServerFrequency server;
    const CommanderFrequency commander;
    const HamRadioDeluxeFrequency hamRadioDeluxe;
    struct Case {
        const FrequencySource& source;
        const char* text;
        std::optional<std::int32_t> kilohertz;
    };
    // The commander source rounds half up and then checks the range: "14025.50" gives 14026,
    // "29999.5" gives 30000, which is kept, and "1000.4" gives 1000, which is refused. The HRD
    // source rounds down to 10 kHz: "14025" gives 14020, and "1009" falls to the refused 1000.
    const Case cases[] = {
        {server, "07050", 7050},
        {server, "30000", 30000},
        {server, "1001", 1001},
        {server, "1000", {}},
        {server, "30001", {}},
        {server, "044300", {}},
        {server, "14195 ", {}},
        {server, "", {}},
        {server, "0000014195", {}},
        {commander, "14025.50", 14026},
        {commander, "14025.49", 14025},
        {commander, " 7050 ", 7050},
        {commander, "7050.", 7050},
        {commander, ".5", {}},
        {commander, "29999.5", 30000},
        {commander, "30000.5", {}},
        {commander, "1000.4", {}},
        {commander, "1e4", {}},
        {commander, "+7050", {}},
        {commander, "7050.1.2", {}},
        {hamRadioDeluxe, "14025", 14020},
        {hamRadioDeluxe, "1009", {}},
        {hamRadioDeluxe, "1010", 1010},
        {hamRadioDeluxe, "144300", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.source.kilohertz(c.text), c.kilohertz) << c.text;
    // A 100-character text is cut to exactly outsideTextLimit characters, so that limit is at most
    // 100.
    EXPECT_EQ(cutOutsideText(std::string(100, '1')).size(), outsideTextLimit);
}

}  // namespace
}  // namespace korvel::controller
