// State buttons, the warm-up countdown, the status poll and the one-shot commands.
#include "station_fixture.h"

namespace korvel::controller {
namespace {

// One row gives the autotune button's color, the index of the clicked button, that button's color
// before the click and the exact text expected on the port.
struct ClickCase {
    const char* name;
    ui::Color autotune;
    int button;
    ui::Color color;
    std::string sent;
};

// The sent command depends on the button's color. Before any status arrives, shown by a
// face-colored autotune button, the power button sends AC OFF and the operate button sends OPER
// OFF. Once the status is known, green and red choose between the two commands, and a face-colored
// button sends nothing. Every row checks that the click leaves the button's color unchanged.
TEST_F(Station, StateButtonClickTable) {
    const ui::Color face = ui::colors::buttonFace, green = ui::colors::green, red = ui::colors::red;
    const ClickCase cases[] = {
        {"no status yet: passive command", face, 0, green, "AC OFF\r\n"},
        {"no status yet, operate button", face, 2, face, "OPER OFF\r\n"},
        {"power red", green, 0, red, "AC OFF\r\n"},
        {"power green", green, 0, green, "AC ON\r\n"},
        {"standby green", red, 2, green, "OPER ON\r\n"},
        {"operate red", red, 2, red, "OPER OFF\r\n"},
        {"low green", green, 4, green, "Mode High\r\n"},
        {"high red", green, 4, red, "Mode LOW\r\n"},
        {"autotune disabled", green, 6, green, "AUTOTUNE ON\r\n"},
        {"autotune enabled", red, 6, red, "AUTOTUNE OFF\r\n"},
        {"neutral button once status is known", green, 2, face, ""},
    };
    loadAndOpen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form.Command1[6].setBackColor(c.autotune);
        form.Command1[std::size_t(c.button)].setBackColor(c.color);
        port.clearWrites();
        form.Command1[std::size_t(c.button)].click();
        EXPECT_EQ(port.written(), c.sent);
        EXPECT_EQ(form.Command1[std::size_t(c.button)].backColor(), c.color);
    }
}

// After load only the power button is green. The others keep the face color with their neutral
// captions, and lbl1(10) to lbl1(17) are hidden.
TEST_F(Station, StartAppearanceOfTheStateButtons) {
    form.Form_Load();
    EXPECT_EQ(stateColor(0), ui::colors::green);
    EXPECT_EQ(form.Command1[0].caption(), " OFF");
    const std::pair<int, const char*> neutral[] = {{2, "STBY"}, {4, "LO"}, {6, "Disabled"}};
    for (const auto& [index, caption] : neutral) {
        EXPECT_EQ(stateColor(index), ui::colors::buttonFace);
        EXPECT_EQ(form.Command1[std::size_t(index)].caption(), caption);
    }
    for (int i = 10; i <= 17; ++i)
        EXPECT_FALSE(form.lbl1(i).visible());
}

// "3 MINUTE WARM-UP" starts a countdown in the timekey panel that ticks once per second. It is
// shown as "2 :ss" while above two minutes and as "m:ss" below. It stops with Timer5 off at 0:01.
// A further AMPLIFIER IS ON does not restart it while it runs, but after AC OFF the next ON starts
// it again from 2 :55.
TEST_F(Station, WarmUpCountsDownOncePerPowerOn) {
    loadAndOpen();
    form.Command1[0].setBackColor(ui::colors::green);
    form.Command1[6].setBackColor(ui::colors::green);
    form.Command1[0].click();
    EXPECT_EQ(port.written(), "AC ON\r\n");
    receive("AMPLIFIER IS ON\r\n3 MINUTE WARM-UP\r\n");
    form.Command5.click();  // keep the status poll quiet
    std::vector<std::string> shown;
    for (int second = 0; second < 3; ++second) {
        clock.advance(1000);
        shown.push_back(timekey());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2 :55", "2 :54", "2 :53"}));
    receive("AMPLIFIER IS ON\r\n");  // no restart while running
    clock.advance(1000);
    EXPECT_EQ(timekey(), "2 :52");
    clock.advance(52 * 1000);
    EXPECT_EQ(timekey(), "2 :00");
    clock.advance(1000);
    EXPECT_EQ(timekey(), "1:59");
    clock.advance(119 * 1000);
    EXPECT_EQ(timekey(), "0:01");
    EXPECT_FALSE(form.Timer5.enabled());

    form.Command1[0].setBackColor(ui::colors::red);
    form.Command1[0].click();  // AC OFF re-arms the countdown
    receive("AMPLIFIER IS ON\r\n");
    clock.advance(1000);
    EXPECT_EQ(timekey(), "2 :55");
}

// With DovrelTRX on and a frequency in lbl4, each 2.5 s tick alternately sends that frequency and
// STAT. After Command4[1] only STAT is sent. A 900 entered through Command6 makes Command7
// visible, but the poll still sends only STAT.
TEST_F(Station, StatusPollAlternatesFrequencyStepAndStat) {
    store_("DovrelTRX", "1");
    loadAndOpen();
    form.lbl4.setCaption("14195");
    std::vector<std::string> perTick;
    for (int tick = 0; tick < 4; ++tick) {
        port.clearWrites();
        clock.advance(2500);
        perTick.push_back(port.written());
    }
    EXPECT_EQ(perTick, (std::vector<std::string>{"freq 14195\r\n", "STAT\r\n", "freq 14195\r\n",
                                                 "STAT\r\n"}));
    EXPECT_EQ(form.Picture3.backColor(), ui::colors::red);
    form.Command4[1].click();  // by hand: "Man" shows and the frequency steps stop
    port.clearWrites();
    clock.advance(5000);
    EXPECT_EQ(port.written(), "STAT\r\n");
    form.lbl4.setCaption("900");
    form.Command6.click();
    ASSERT_TRUE(form.Command7.visible());
    port.clearWrites();
    clock.advance(5000);
    EXPECT_EQ(port.written(), "STAT\r\n");  // 900 kHz is never handed on by the poll
}

TEST_F(Station, FaultLogRequestsAndLeavingTheExtendedMode) {
    loadAndOpen();
    // Command5 keeps the status poll from adding STAT to the writes checked below.
    form.Command5.click();
    form.RequestFaultLogs();
    EXPECT_EQ(port.written(), "SF\r\n");
    clock.advance(200);
    // HF follows SF after 200 ms, and nothing more is sent in the next second.
    EXPECT_EQ(port.written(), "SF\r\nHF\r\n");
    clock.advance(1000);
    EXPECT_EQ(port.written(), "SF\r\nHF\r\n");
    port.clearWrites();
    form.cmd13.click();
    form.cmd14.click();
    form.FabrikmodeAusschalten();
    // cmd13 and cmd14 together write SF and HF without waiting, and FabrikmodeAusschalten writes
    // EXT OFF.
    EXPECT_EQ(port.written(), "SF\r\nHF\r\nEXT OFF\r\r\n");
}

TEST_F(Station, AnAmplifierThatStopsAnsweringIsReportedAndAgainWhenItAnswers) {
    loadAndOpen();         // the status poll runs: STAT every second tick of 2.5 s
    clock.advance(10000);  // two status polls unanswered
    EXPECT_EQ(form.sbrStatus.panelText("Settings"), "Comm Alpha, Port: 1 : 9600,n,8,1");
    clock.advance(5000);  // the third
    EXPECT_EQ(form.sbrStatus.panelText("Settings"), "Comm Alpha: no answer from the amplifier");
    clock.advance(20000);
    // Over the next 20 s without an answer, only one log entry is made. The first answer restores
    // the port text and logs a second entry.
    EXPECT_EQ(messages.logged.size(), 1u);
    receive("STATE = STANDBY\r\n");
    EXPECT_EQ(form.sbrStatus.panelText("Settings"), "Comm Alpha, Port: 1 : 9600,n,8,1");
    EXPECT_EQ(messages.logged.size(), 2u);
}

}  // namespace
}  // namespace korvel::controller
