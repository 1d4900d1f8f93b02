// The CI-V modes driven through the window as the program runs them: Timer5 sends the request
// on the manual clock, the fake port records it and delivers the bus's bytes in any cutting.
#include <initializer_list>

#include "civ_test_frames.h"
#include "dovrel_fixture.h"
#include "protocols/civ_frames.h"

using namespace dovrel;
using namespace dovrel::test_frames;

namespace {

class DovrelCiv : public DovrelFixture {
  protected:
    frm_Dovrel& loadMode(int mode) {
        writeIni("[Mode]\nTRXComm=" + std::to_string(mode) + "\n");
        auto& w = load();
        w.panel.lbl6.onChange = [this, &w] { published.push_back(w.panel.lbl6.caption()); };
        return w;
    }
    // Bytes arriving in reads of `size` bytes.
    void arriveInReads(const std::string& line, std::size_t size) {
        for (std::size_t at = 0; at < line.size(); at += size)
            port.arrive(line.substr(at, size));
    }
    std::vector<std::string> published;
};

}  // namespace

TEST_F(DovrelCiv, PolledRequestEvery200msAndTheEchoedAnswerIsShown) {
    struct Case {
        int mode;
        std::string request, answer;
        const char *lbl6, *display;
    } cases[] = {
        {6, ic7000Request, ic7000Answer, "014195", "014.195.000"},
        {8, ic7800Request, ic7800Answer, "001830", "001.830.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        published.clear();
        auto& w = loadMode(c.mode);
        ASSERT_TRUE(port.portOpen());
        EXPECT_FALSE(port.nullDiscard());
        port.clearWrites();
        clock.advance(1000);
        EXPECT_EQ(port.writes(), std::vector<std::string>(5, c.request));

        clock.advance(200);
        arriveInReads(c.request + c.answer, 3);  // the bus echoes the request first
        EXPECT_EQ(published, std::vector<std::string>{c.lbl6});
        EXPECT_EQ(item("lbl1"), c.lbl6);
        EXPECT_EQ(item("lbl2"), c.lbl6);
        EXPECT_EQ(item("lbl3"), "A");
        EXPECT_EQ(w.panel.Digital1.text(), c.display);
        EXPECT_EQ(w.MSComm2.Label1.caption(),
                  "2");  // bytes waiting at the last read (17 = 5 × 3 + 2)

        // The next request clears the trace; a collision or a refusal shows nothing new.
        clock.advance(200);
        EXPECT_EQ(w.MSComm2.Text8.text(), "");
        port.arrive(c.request + bytes({0xFC, 0xFC, 0xFC}));
        clock.advance(200);
        port.arrive(c.request + bytes({0xFE, 0xFE, 0xE0, c.request[2], 0xFA, 0xFD}));
        EXPECT_EQ(published, std::vector<std::string>{c.lbl6});
        EXPECT_EQ(w.panel.Digital1.text(), c.display);
        // Without the echo (a radio on its own line, or behind another program's port) the
        // answer is taken all the same.
        clock.advance(200);
        port.arrive(
            bytes({0xFE, 0xFE, 0xE0, c.request[2], 0x03, 0x00, 0x00, 0x05, 0x07, 0x00, 0xFD}));
        EXPECT_EQ(published, (std::vector<std::string>{c.lbl6, "007050"}));

        w.open_close.click();  // closed: nothing is sent, the timer goes on
        port.clearWrites();
        clock.advance(1000);
        EXPECT_TRUE(port.writes().empty());
        EXPECT_TRUE(w.MSComm2.Timer5.enabled());
        w.Form_Unload();
        window.reset();
    }
}

TEST_F(DovrelCiv, ListeningDecodesTheLoggersAnswerOnceAndSendsNothing) {
    auto& w = loadMode(7);
    const std::string modeFrames =
        bytes({0xFE, 0xFE, 0x70, 0xE0, 0x04, 0xFD, 0xFE, 0xFE, 0xE0, 0x70, 0x04, 0x01, 0x01, 0xFD});
    arriveInReads(ic7000Request + ic7000Answer + bytes({0xFE, 0xFE}), 5);
    EXPECT_EQ(published, std::vector<std::string>{"014195"});
    EXPECT_EQ(w.MSComm2.Text8.text(), "");  // the start of the next frame went with the answer
    arriveInReads(modeFrames + ic7000Request + ic7000Answer, 1);
    EXPECT_EQ(published, std::vector<std::string>{"014195"});  // the same text, not republished
    EXPECT_EQ(w.MSComm2.Text8.text(), "");
    clock.advance(5000);
    EXPECT_TRUE(port.writes().empty());

    // A line that never carries an answer keeps only the newest bytes of its trace, and the
    // next answer still comes through.
    for (int i = 0; i < 3000; ++i)
        port.arrive(modeFrames);
    EXPECT_LE(w.MSComm2.Text8.text().size(), civ::traceLimit);
    EXPECT_LE(w.MSComm2.Text1.text().size(), civ::traceLimit);
    port.arrive(ic7000Request +
                bytes({0xFE, 0xFE, 0xE0, 0x70, 0x03, 0x00, 0x00, 0x05, 0x07, 0x00, 0xFD}));
    EXPECT_EQ(published, (std::vector<std::string>{"014195", "007050"}));
}

TEST_F(DovrelCiv, ListeningIc7800ShowsTheTraceLength) {
    auto& w = loadMode(9);
    port.arrive(ic7800Request + ic7800Answer.substr(0, 6));
    EXPECT_EQ(w.MSComm2.Text9.text(), std::to_string(w.MSComm2.Text8.text().size()));
    port.arrive(ic7800Answer.substr(6));
    EXPECT_EQ(item("lbl6"), "001830");
    port.arrive(ic7000Answer);  // the other radio's answer is not this mode's
    EXPECT_EQ(item("lbl6"), "001830");
}

TEST_F(DovrelCiv, AnIcomAtItsOwnAddressIsPolledThereAndItsKnobIsFollowedAtOnce) {
    // An IC-7300 on USB: address 94h, no echo, a transceive frame whenever the knob turns.
    writeIni("[Mode]\nTRXComm=6\nCivAddress=94\n");
    auto& w = load();
    w.panel.lbl6.onChange = [this, &w] { published.push_back(w.panel.lbl6.caption()); };
    port.clearWrites();
    clock.advance(200);
    EXPECT_EQ(port.writes(), std::vector<std::string>{civ::requestFrame(0x94)});
    const std::string answer =
        bytes({0xFE, 0xFE, 0xE0, 0x94, 0x03, 0x00, 0x00, 0x07, 0x21, 0x00, 0xFD});
    const std::string knob =
        bytes({0xFE, 0xFE, 0x00, 0x94, 0x00, 0x00, 0x50, 0x07, 0x21, 0x00, 0xFD});
    // The knob's frame lands in the middle of the answer's way; both are taken, in order.
    arriveInReads(answer.substr(0, 4) + knob + answer.substr(4), 4);
    EXPECT_EQ(published, std::vector<std::string>{"021075"});  // the cut answer is dropped
    port.arrive(answer);
    EXPECT_EQ(published, (std::vector<std::string>{"021075", "021070"}));
    // Between polls, a frame from the knob is shown without waiting for the next request.
    port.arrive(knob);
    EXPECT_EQ(published, (std::vector<std::string>{"021075", "021070", "021075"}));
    EXPECT_EQ(w.MSComm2.Text7.text(), " ; 0 ; 50 ; 7 ; 21 ; 0");
    // The IC-7000's address is no longer this radio's.
    port.arrive(ic7000Answer);
    EXPECT_EQ(item("lbl6"), "021075");
}

TEST_F(DovrelCiv, AnAddressThatIsNoneIsReportedAndTheModesOwnIsUsed) {
    writeIni("[Mode]\nTRXComm=8\nCivAddress=7300\n");
    load();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("CivAddress=7300"), std::string::npos);
    port.clearWrites();
    clock.advance(200);
    EXPECT_EQ(port.writes(), std::vector<std::string>{ic7800Request});
}

TEST_F(DovrelCiv, ARadioAtAnotherAddressIsNamedWhenTheOnePolledIsSilent) {
    // An IC-7300 (94h) on a bus that echoes, Dovrel still asking the IC-7000's 70h: the echo
    // is no answer, and the radio's own frames show where it is.
    auto& w = loadMode(6);
    const std::string at94 =
        bytes({0xFE, 0xFE, 0x00, 0x94, 0x00, 0x00, 0x00, 0x07, 0x21, 0x00, 0xFD});
    for (int i = 0; i < 20; ++i) {
        clock.advance(200);
        port.arrive(ic7000Request + (i == 3 ? at94 : std::string()));
    }
    EXPECT_EQ(w.stbr1.panelText("Settings2"), "Comm TRX: no answer at 70h, a radio sends from 94h");
    ASSERT_FALSE(messages.logged.empty());
    EXPECT_NE(messages.logged.back().find("set that CI-V address"), std::string::npos);
    EXPECT_TRUE(published.empty());

    // The polled radio refuses every request: said as such.
    for (int i = 0; i < 20; ++i) {
        clock.advance(200);
        port.arrive(ic7000Request + bytes({0xFE, 0xFE, 0xE0, 0x70, 0xFA, 0xFD}));
    }
    EXPECT_EQ(w.stbr1.panelText("Settings2"), "Comm TRX: no answer at 70h, a radio sends from 94h");
    w.open_close.click();
    w.open_close.click();
    for (int i = 0; i < 20; ++i) {
        clock.advance(200);
        port.arrive(ic7000Request + bytes({0xFE, 0xFE, 0xE0, 0x70, 0xFA, 0xFD}));
    }
    EXPECT_EQ(w.stbr1.panelText("Settings2"), "Comm TRX: the radio at 70h refuses (FAh)");

    // The polled radio answers: the status bar shows the port again.
    port.arrive(ic7000Answer);
    EXPECT_EQ(w.stbr1.panelText("Settings2").rfind("Comm TRX, Port: 1", 0), 0u);
    EXPECT_EQ(published, std::vector<std::string>{"014195"});
}
