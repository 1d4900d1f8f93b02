// The clients of the outside programs on the manual clock, with each program played on the
// in-memory link: the CI-V Commander client (forwarding after the delay, the Man/Auto switch,
// retries and the warning, the connection check) and the Ham Radio Deluxe client (the VFO
// texts, the selected VFO, the 10 kHz step).
#include "clients/client_windows.h"
#include "link/source.h"
#include "station_fixture.h"

namespace korvel::controller {
namespace {

// An outside program serving one topic with the given items.
struct OutsideProgram {
    OutsideProgram(link::MemoryBus& bus, const std::string& application,
                   std::vector<std::pair<std::string, std::vector<std::string>>> topics)
        : transport(bus) {
        for (auto& [topic, items] : topics) {
            auto source = std::make_unique<link::Source>(transport, application, topic);
            for (const auto& name : items) {
                labels[name] = std::make_unique<link::ItemLabel>(name);
                labels[name]->setText("0");
                source->addItem(*labels[name]);
            }
            source->start();
            sources.push_back(std::move(source));
        }
    }
    void set(const std::string& item, const std::string& value) { labels.at(item)->setText(value); }
    link::MemoryTransport transport;
    std::map<std::string, std::unique_ptr<link::ItemLabel>> labels;
    std::vector<std::unique_ptr<link::Source>> sources;
};

class OutsidePrograms : public ::testing::Test {
  protected:
    ManualClock clock;
    FakeSerialPort port{PortMap("/nonexistent/ports.ini")};
    MemorySettingsStore store;
    RecordingMessages messages;
    RecordingShellServices shell;
    RecordingFaultViewer faults;
    RecordingMeterPanel meter;
    link::MemoryBus bus;
    link::MemoryTransport link{bus};
    desktop::FakeDesktop desktop;
    ClientWindows clients{clock, link, messages, form, NumberFormat{'.', ','}};
    frmAlpha form{frmAlphaServices{clock, port, store, messages, shell, faults, meter, link,
                                   desktop, clients}};
    std::unique_ptr<OutsideProgram> program;

    void startCommander() {
        program = std::make_unique<OutsideProgram>(
            bus, "CI-V Commander",
            std::vector<std::pair<std::string, std::vector<std::string>>>{
                {"DDEServer", {"XmitFreq"}}, {"CIV_CommanderUI", {"AltFreqDisplay"}}});
    }
    void startHamRadioDeluxe() {
        program = std::make_unique<OutsideProgram>(
            bus, "HRD_RADIO_000",
            std::vector<std::pair<std::string, std::vector<std::string>>>{
                {"HRD_CAT", {"HRD_FREQUENCY", "HRD_HERTZ_B"}}});
    }
    // Loads Korvel with the source stored and the outside program running (or not); the port
    // opens after 2 s; returns once the client forwards (6 s after linking).
    void load(const char* sourceKey) {
        store.save("Korvel", "Settings", sourceKey, "1");
        desktop.processes = {{1, "CI-V Commander.exe", ""}, {2, "HamRadioDeluxe.exe", ""}};
        form.Form_Load();
        clock.advance(6000);
        port.clearWrites();
    }
    std::vector<std::string> sentLines() const {
        std::vector<std::string> lines;
        const std::string all = port.written();
        for (std::size_t at = 0, end; (end = all.find("\r\n", at)) != std::string::npos;
             at = end + 2)
            lines.push_back(all.substr(at, end - at));
        return lines;
    }
    // The road sends one frequency at a time: the next goes out once its hold has passed.
    void pass() { clock.advance(Follower::holdMs); }
    void autoOn() {
        if (form.Command6.visible())
            form.Command6.click();
    }
    void man() {
        if (form.Command7.visible())
            form.Command7.click();
    }
};

using Lines = std::vector<std::string>;

TEST_F(OutsidePrograms, TheCommanderFrequencyIsShownRoundedAndForwarded) {
    startCommander();
    load("LabCommAap");
    DDEClient& dde = clients.dde;
    EXPECT_EQ(dde.forwardingActive, 1);
    program->set("XmitFreq", "14025.50");
    EXPECT_EQ(form.Label5.caption(), "14,025.50");
    EXPECT_EQ(dde.Label5.caption(), "14026");
    EXPECT_EQ(dde.Label7.caption(), "14026");
    EXPECT_EQ(form.Label6.caption(), "14026");
    EXPECT_EQ(sentLines(), (Lines{"freq 14026", "freq 14026"}));

    pass();
    port.clearWrites();
    program->set("XmitFreq", "14022");
    EXPECT_EQ(sentLines(), (Lines{"freq 14022"}));
    pass();
    man();
    port.clearWrites();
    program->set("XmitFreq", "14031.2");
    EXPECT_EQ(sentLines(), Lines{});
    EXPECT_TRUE(form.Command6.visible());
    // A last digit of 5 to 9 switches "Man" to "Auto".
    program->set("XmitFreq", "14037");
    EXPECT_TRUE(form.Command7.visible());
    EXPECT_FALSE(form.Command6.visible());
    EXPECT_EQ(sentLines(), (Lines{"freq 14037", "freq 14037"}));
}

TEST_F(OutsidePrograms, NothingIsForwardedBeforeTheDelayAndThePeriodicStepSendsNoZero) {
    startCommander();
    program->set("XmitFreq", "7050");
    store.save("Korvel", "Settings", "LabCommAap", "1");
    desktop.processes = {{1, "CI-V Commander.exe", ""}};
    form.Form_Load();
    clock.advance(2000);  // the port opens; the status poll starts
    port.clearWrites();
    EXPECT_EQ(clients.dde.forwardingActive, 0);
    EXPECT_EQ(form.Label6.caption(), "Label6");
    clock.advance(2500);  // the frequency tick of the status poll: "0" is no frequency
    EXPECT_EQ(sentLines(), Lines{});
    clock.advance(1500);  // 6 s after linking: the current value is forwarded
    EXPECT_EQ(clients.dde.Label7.caption(), "7050");
    EXPECT_EQ(form.Label6.caption(), "7050");
}

TEST_F(OutsidePrograms, AMissingCommanderIsRetriedWithOneWarningAtTheTenthAttempt) {
    load("LabCommAap");  // not running: the start-up check would warn; it is "running" here
    for (int attempt = 1; attempt <= 12; ++attempt)
        clock.advance(4000);
    EXPECT_EQ(clients.dde.retryCount, 13);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "No connection to the CI-V Commander\rExit the program and "
              "start the CI-V Commander first\r  and Korvel again");
    EXPECT_EQ(messages.shown[0].title, "DXLab Application");
    EXPECT_EQ(messages.shown[0].style, style::exclamationCancelTryContinue);

    // The program starts: the client links at once and forwards after the delay (its second
    // topic comes a moment later here: the retry that links it leaves the first link alone).
    startCommander();
    EXPECT_TRUE(clients.dde.XmitFreqLink.isOpen());
    clock.advance(6000);
    EXPECT_TRUE(clients.dde.SecondaryVFOLink.isOpen());
    port.clearWrites();
    program->set("XmitFreq", "21300");
    EXPECT_EQ(sentLines(), (Lines{"freq 21300"}));

    // Another source stops the client.
    form.mnuDirectControl.click();
    EXPECT_FALSE(clients.dde.XmitFreqLink.isOpen());
    EXPECT_FALSE(clients.dde.ServerRetry1.enabled());
}

TEST_F(OutsidePrograms, TheRetryWarningsCancelStopsTrying) {
    messages.answer = Answer::Cancel;
    load("LabCommAap");
    clock.advance(10 * 4000);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(clients.dde.ServerRetry1.enabled());
    clock.advance(60000);
    EXPECT_EQ(clients.dde.retryCount, 10);
}

TEST_F(OutsidePrograms, ALostCommanderIsReportedOnceWhileTheMessageIsOpenAndLinkedWhenBack) {
    startCommander();
    load("LabCommAap");
    program.reset();
    clock.advance(55000 * 3);  // three checks; the message stays open
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "No connection to the CI-V Commander\rStart CI-V Commander");
    EXPECT_EQ(messages.shown[0].title, "CI-V Commander");

    startCommander();  // back: linked again by itself
    EXPECT_TRUE(clients.dde.XmitFreqLink.isOpen());
    clock.advance(6000);
    port.clearWrites();
    program->set("XmitFreq", "3550");
    EXPECT_EQ(sentLines(), (Lines{"freq 3550"}));
}

TEST_F(OutsidePrograms, AnsweringTheConnectionMessageWithTryAgainReconnects) {
    startCommander();
    load("LabCommAap");
    program.reset();
    messages.answer = Answer::TryAgain;
    clock.advance(55000);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The reconnection failed: the client retries every 4 s and links once the program is back.
    EXPECT_TRUE(clients.dde.ServerRetry1.enabled());
    EXPECT_FALSE(clients.dde.Timer1.enabled());
    startCommander();
    clock.advance(4000 + 6000);
    EXPECT_TRUE(clients.dde.XmitFreqLink.isOpen());
    EXPECT_TRUE(clients.dde.Timer1.enabled());
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(OutsidePrograms, TheSelectedHamRadioDeluxeVfoIsForwardedInTenKilohertzSteps) {
    startHamRadioDeluxe();
    load("HRDApplication");
    HRDClient& hrd = clients.hrd;
    program->set("HRD_FREQUENCY", "14.025.500");
    EXPECT_EQ(hrd.Text5.text(), "14025");
    EXPECT_EQ(form.Text50.text(), "14025");
    EXPECT_EQ(hrd.Label3.caption(), "14020");
    EXPECT_EQ(form.Label6.caption(), "14020");
    EXPECT_EQ(sentLines(), (Lines{"freq 14020"}));

    pass();
    port.clearWrites();
    program->set("HRD_HERTZ_B", "7050000");
    EXPECT_EQ(hrd.Text4.text(), "7050");
    EXPECT_EQ(sentLines(), Lines{});
    form.Command50.click();  // VFO B
    EXPECT_EQ(form.Text50.text(), "7050");
    EXPECT_EQ(sentLines(), (Lines{"freq 7050"}));
    form.Command50.click();  // VFO A again: sent when the hold of the last has passed
    EXPECT_EQ(sentLines(), (Lines{"freq 7050"}));
    pass();
    EXPECT_EQ(sentLines(), (Lines{"freq 7050", "freq 14020"}));

    port.clearWrites();
    man();
    program->set("HRD_FREQUENCY", "14.051.000");
    EXPECT_EQ(sentLines(), Lines{});
    EXPECT_TRUE(form.Command6.visible());
    for (const char* ignored : {"14.025", "14025500", "7.05", ""}) {
        program->set("HRD_FREQUENCY", ignored);
        EXPECT_EQ(hrd.Text5.text(), "14051") << ignored;
    }
    program->set("HRD_HERTZ_B", "999");
    EXPECT_EQ(hrd.Text4.text(), "7050");
    form.Command6.click();  // "Auto": a text that holds no number still forwards nothing
    program->set("HRD_FREQUENCY", "abc.def.ghi");
    EXPECT_EQ(sentLines(), Lines{});
}

TEST_F(OutsidePrograms, AMissingHamRadioDeluxeIsRetriedEverySixSecondsAndWarnedOnce) {
    load("HRDApplication");
    clock.advance(6000 * 12);
    EXPECT_EQ(clients.hrd.retryCount, 13);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "No connection to Ham Radio Deluxe\rExit the program and "
              "start the Ham Radio Deluxe\r  and Korvel again");
    startHamRadioDeluxe();
    EXPECT_TRUE(clients.hrd.Text1Link.isOpen());
    EXPECT_TRUE(clients.hrd.Text2Link.isOpen());
    EXPECT_EQ(clients.hrd.Text3Link.linkMode(), link::mode::notify);
    program.reset();
    clock.advance(6000 + 10000);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "No connection to Ham Radio Deluxe\rStart Ham Radio Deluxe");
}

// The warning comes once per choice of the source, however the operator answers it, and not
// when the tenth attempt links; choosing the source again counts afresh.
TEST_F(OutsidePrograms, EachClientWarnsOnceWhenItsTenthAttemptFails) {
    struct Case {
        const char* sourceKey;
        int retryMs;
        std::int16_t& (*retries)(ClientWindows&);
        ui::MenuEntry& (*entry)(frmAlpha&);
    };
    const Case cases[] = {
        {"LabCommAap", 4000, [](ClientWindows& c) -> std::int16_t& { return c.dde.retryCount; },
         [](frmAlpha& f) -> ui::MenuEntry& { return f.mnuDXLab; }},
        {"HRDApplication", 6000, [](ClientWindows& c) -> std::int16_t& { return c.hrd.retryCount; },
         [](frmAlpha& f) -> ui::MenuEntry& { return f.mnuHRD; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sourceKey);
        messages.shown.clear();
        messages.answer = Answer::Continue;  // the message closes: nothing holds the next back
        if (std::string(c.sourceKey) == "LabCommAap")
            load(c.sourceKey);
        else
            c.entry(form).click();
        clock.advance(c.retryMs * 20);
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_GT(c.retries(clients), 10);

        // Chosen again: the count starts afresh and the warning can come once more.
        form.mnuDirectControl.click();
        c.entry(form).click();
        EXPECT_LT(c.retries(clients), 2);
        clock.advance(c.retryMs * 12);
        EXPECT_EQ(messages.shown.size(), 2u);
        form.mnuDirectControl.click();
    }
}

TEST_F(OutsidePrograms, NoWarningWhenTheTenthAttemptLinks) {
    messages.answer = Answer::Continue;
    startCommander();
    bus.hang("CI-V Commander");  // running, but stuck: every attempt goes unanswered
    load("LabCommAap");
    while (clients.dde.retryCount < 9)
        clock.advance(4000);
    bus.hang("CI-V Commander", false);
    clock.advance(4000);  // the tenth attempt
    EXPECT_EQ(clients.dde.retryCount, 10);
    EXPECT_TRUE(clients.dde.XmitFreqLink.isOpen());
    clock.advance(4000 * 5);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OutsidePrograms, ARetryCountAtItsTopStaysThere) {
    load("HRDApplication");
    clients.hrd.retryCount = INT16_MAX;
    clock.advance(6000 * 3);
    EXPECT_EQ(clients.hrd.retryCount, INT16_MAX);
}

// Hostile texts of both outside programs: what the amplifier receives, and what is shown. A
// text that is no usable frequency is shown as it came (cut short) and sends nothing; the last
// frequency stays with the road.
TEST_F(OutsidePrograms, OnlyUsableFrequenciesOfTheOutsideProgramsReachTheAmplifier) {
    struct Case {
        const char* text;
        const char* sent;  // "" for nothing
    };
    const Case commander[] = {
        {"14022", "freq 14022"},
        {"7050.4", "freq 7050"},
        {"-7050", ""},
        {"1e308", ""},
        {"99999999999", ""},
        {"7,050.00", ""},
        {"abc", ""},
        {"nan", ""},
        {"144300", ""},
        {"1000", ""},
        {"0", ""},
        {"30000.4", "freq 30000"},
        {"14025.\r\nOPER ON", ""},
        {" 21300 ", "freq 21300"},
    };
    startCommander();
    load("LabCommAap");
    form.Timer6.setEnabled(false);  // no status poll: only the texts' own sends
    for (const Case& c : commander) {
        SCOPED_TRACE(c.text);
        autoOn();
        pass();
        port.clearWrites();
        program->set("XmitFreq", c.text);
        EXPECT_EQ(sentLines(), *c.sent ? Lines{c.sent} : Lines{});
        if (!*c.sent) {
            EXPECT_EQ(form.Label5.caption(), c.text);
        }
    }
    const std::string huge(10'000'000, '7');
    program->set("XmitFreq", huge);
    EXPECT_EQ(form.Label5.caption().size(), outsideTextLimit);

    const Case hamRadioDeluxe[] = {
        {"14.025.500", "freq 14020"},
        {"-7050", ""},
        {"7,050.00", ""},
        {"99.999.999.999", ""},
        {"12.345.678.901.234", ""},
        {"1.2.3.4.5", ""},
        {"144.300.000", ""},
        {"0.999.000", ""},
        {"28.999.999", "freq 28990"},
    };
    form.mnuHRD.click();
    startHamRadioDeluxe();
    clock.advance(6000);
    form.Timer6.setEnabled(false);
    for (const Case& c : hamRadioDeluxe) {
        SCOPED_TRACE(c.text);
        pass();
        port.clearWrites();
        program->set("HRD_FREQUENCY", c.text);
        EXPECT_EQ(sentLines(), *c.sent ? Lines{c.sent} : Lines{});
    }
}

// A flapping source: the road sends one frequency at a time, the newest, and nothing stale
// comes after the flapping ends.
TEST_F(OutsidePrograms, AFlappingSourceCostsAFewLinesASecondAndTheNewestWins) {
    startCommander();
    load("LabCommAap");
    for (int i = 0; i < 5000; ++i) {
        program->set("XmitFreq", std::to_string(14000 + i % 100));
        if (i % 50 == 0)
            clock.advance(10);  // 5000 changes in half a second
    }
    clock.advance(Follower::holdMs);
    Lines lines;
    for (const std::string& line : sentLines())
        if (line.rfind("freq", 0) == 0)
            lines.push_back(line);
    EXPECT_LE(lines.size(), 8u);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "freq 14099");
    // Later, only the periodic step's sends of the newest frequency.
    port.clearWrites();
    clock.advance(Follower::holdMs * 20);
    for (const std::string& line : sentLines())
        if (line != "STAT") {
            EXPECT_EQ(line, "freq 14099");
        }
}

// A frequency held back by the road belongs to the source that sent it: once another source
// is chosen, it no longer goes out when the hold ends.
TEST_F(OutsidePrograms, AHeldFrequencyOfTheOldSourceIsNotSentAfterAnotherIsChosen) {
    startCommander();
    load("LabCommAap");
    autoOn();
    program->set("XmitFreq", "14020");
    program->set("XmitFreq", "7050");  // held back
    port.clearWrites();
    form.mnuDirectControl.click();
    clock.advance(Follower::holdMs * 3);
    for (const std::string& line : sentLines())
        EXPECT_EQ(line.rfind("freq", 0), std::string::npos) << line;
}

}  // namespace
}  // namespace korvel::controller
