// The port, the poll and the framing of the text path, driven through the window as the
// program runs them: the fake port records every write, the manual clock drives the timers.
#include "dovrel_fixture.h"

using namespace dovrel;
namespace colors = korvel::ui::colors;

using DovrelPort = DovrelFixture;

// Mode 5 adds FT to the round. The load opens the port, and clearWrites drops what was written at
// the opening, so the count starts from the poll alone. Over 3000 ms the one-second timer fires
// three times, which gives exactly three identical writes.
TEST_F(DovrelPort, PollSendsOneWriteASecondWhileOpen) {
    struct Case {
        const char* mode;
        const char* poll;
    } cases[] = {{"2", "IF;FA;FB;"}, {"5", "IF;FA;FB;FT;"}};
    for (const auto& c : cases) {
        writeIni(std::string("[Mode]\nTRXComm=") + c.mode + "\n");
        auto& w = load();
        ASSERT_TRUE(port.portOpen());
        port.clearWrites();
        clock.advance(3000);
        EXPECT_EQ(port.writes(), (std::vector<std::string>{c.poll, c.poll, c.poll})) << c.mode;
        EXPECT_TRUE(w.MSComm2.Label1.visible());
        // Each case unloads and resets the window, so the next load builds a fresh one from the
        // rewritten Dovrel.ini.
        w.Form_Unload();
        window.reset();
    }
}

TEST_F(DovrelPort, ARadioThatStopsAnsweringIsReportedAndAgainWhenItAnswers) {
    auto& w = load();  // mode 2: a poll a second
    clock.advance(3000);
    // No reply has arrived in three seconds, yet the status still shows the port settings. The
    // first unanswered poll only starts the count.
    const std::string portText = w.stbr1.panelText("Settings2");
    EXPECT_EQ(portText,
              "Comm TRX, Port: 1 : 9600,n,8,1");  // three polls: the first starts the count
    clock.advance(1000);
    // One more silent second switches the status to the no-answer text.
    EXPECT_EQ(w.stbr1.panelText("Settings2"), "Comm TRX: no answer from the radio");
    clock.advance(10000);
    // Ten further silent seconds add no log entry, so one outage is logged once.
    EXPECT_EQ(messages.logged.size(), 1u);  // said once
    // Any reply at all restores the port text and logs the recovery as a second entry.
    port.arrive("FA00014195000;");
    EXPECT_EQ(w.stbr1.panelText("Settings2"), portText);
    EXPECT_EQ(messages.logged.size(), 2u);
    // A reply every second keeps the radio counted as answering, and nothing more is logged.
    for (int second = 0; second < 10; ++second) {
        port.arrive("FA00014195000;");
        clock.advance(1000);
    }
    EXPECT_EQ(w.stbr1.panelText("Settings2"), portText);
    EXPECT_EQ(messages.logged.size(), 2u);
}

TEST_F(DovrelPort, PollIndicatorAndNothingSentWhileClosed) {
    auto& w = load();  // mode 2 by default
    port.clearWrites();
    clock.advance(500);
    // Label1 is red in the first half-second after a poll and buttonFace in the second half.
    EXPECT_EQ(w.MSComm2.Label1.backColor(), colors::red);
    clock.advance(500);
    EXPECT_EQ(w.MSComm2.Label1.backColor(), colors::buttonFace);

    w.open_close.click();
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(w.stbr1.panelText("PortIndication"), "closed");
    port.clearWrites();
    // While the port is closed, the poll timer keeps toggling pollPhase but writes nothing and
    // leaves the indicator unlit.
    const bool phase = w.MSComm2.pollPhase;
    clock.advance(500);
    EXPECT_TRUE(port.writes().empty());
    EXPECT_NE(w.MSComm2.pollPhase, phase);
    EXPECT_EQ(w.MSComm2.Label1.backColor(), colors::buttonFace);

    // The timer never stopped, so the first second after reopening sends the round again.
    w.open_close.click();  // polling resumes by itself
    clock.advance(1000);
    EXPECT_EQ(port.written(), "IF;FA;FB;");
}

TEST_F(DovrelPort, FramingJoinsSplitRepliesAndSeparatesJoinedOnes) {
    auto& w = load();
    port.arrive("FA00014195000;FB0000705");
    EXPECT_EQ(w.MSComm2.fields.vfoAKhz, "14195");
    // The text after the last ';' waits in Text1 as a partial line, so FB is not parsed yet and
    // vfoBKhz keeps its initial "0".
    EXPECT_EQ(w.MSComm2.fields.vfoBKhz, "0");
    EXPECT_EQ(w.MSComm2.Text1.text(), "FB0000705");
    EXPECT_EQ(w.MSComm2.Text3.text(), "14195");
    // "0000;" completes the buffered "FB0000705" into a whole FB reply. The buffer then empties,
    // and Text3 takes the FB kHz.
    port.arrive("0000;");
    EXPECT_EQ(w.MSComm2.fields.vfoBKhz, "07050");
    EXPECT_EQ(w.MSComm2.Text3.text(), "07050");
    EXPECT_EQ(w.MSComm2.Text1.text(), "");
}

TEST_F(DovrelPort, ModesWithoutParserFrameAndDrop) {
    writeIni("[Mode]\nTRXComm=0\n");
    auto& w = load();
    port.setPortOpen(true);
    port.arrive("FA00014195000;FB");
    // Mode 0 has no parser: whole replies go to Text7 and the rest to Text1, while the fields and
    // lbl6 stay at "0".
    EXPECT_EQ(w.MSComm2.Text7.text(), "FA00014195000;");
    EXPECT_EQ(w.MSComm2.Text1.text(), "FB");
    EXPECT_EQ(w.MSComm2.fields.vfoAKhz, "0");
    EXPECT_EQ(w.panel.lbl6.caption(), "0");
}

TEST_F(DovrelPort, LineBufferStaysBoundedWithoutSemicolon) {
    auto& w = load();
    for (int i = 0; i < 1000; ++i)
        port.arrive(std::string(100, 'x'));
    // After 100000 bytes without a terminator, Text1 must still hold at most 256 characters.
    EXPECT_LE(w.MSComm2.Text1.text().size(), 256u);
    // The reply lands after leftover x's and is still read, because the Kenwood parser finds the
    // FA prefix anywhere in the line.
    port.arrive("FA00014195000;");
    EXPECT_EQ(w.panel.lbl1.caption(), "0");  // mode 2 waits for IF before marking a VFO
    EXPECT_EQ(w.MSComm2.fields.vfoAKhz, "14195");
}

TEST_F(DovrelPort, KenwoodRoundPublishesTransmitFrequency) {
    auto& w = load();
    std::vector<std::string> lbl6;
    w.panel.lbl6.onChange = [&] { lbl6.push_back(w.panel.lbl6.caption()); };
    // Function 0 with split 0 means transmit on VFO A, so lbl6 takes the IF frequency, 14195.
    port.arrive("IF00014195000     +00000000002000000000;FA00014195000;FB00007050000;");
    EXPECT_EQ(item("lbl6"), "14195");
    EXPECT_EQ(item("lbl1"), "14195");
    EXPECT_EQ(item("lbl2"), "07050");
    EXPECT_EQ(item("lbl3"), "A");
    // Only the split flag changes, and transmit moves to VFO B, 07050. The recorded changes show
    // that lbl6 was published just twice in both rounds.
    port.arrive("IF00014195000     +00000000002001000000;");  // split on
    EXPECT_EQ(item("lbl6"), "07050");
    EXPECT_EQ(lbl6, (std::vector<std::string>{"14195", "07050"}));
}

TEST_F(DovrelPort, DeviceGoneIsReportedAndShownClosed) {
    auto& w = load();
    port.arrive("FA000");
    // The partial "FA000" is discarded with the lost device, so it cannot join the first reply
    // after the reconnect.
    port.breakLine();
    EXPECT_EQ(w.stbr1.panelText("PortIndication"), "closed");
    EXPECT_EQ(w.stbr1.panelText("Settings2"), "Comm TRX: device gone, waiting for it");
    // A lost device is only logged, never shown in a message box.
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(messages.logged.size(), 1u);
    EXPECT_EQ(w.MSComm2.Text1.text(), "");
    // The device is back: the port's watch opens it, and Dovrel shows it open.
    port.deviceBack();
    // The first reopen fails as busy: the status says retrying and one more entry is logged. The
    // next second's attempt succeeds.
    port.failNextOpen("Resource busy");
    clock.advance(1000);
    EXPECT_EQ(w.stbr1.panelText("PortIndication"), "closed");
    EXPECT_EQ(w.stbr1.panelText("Settings2"), "Comm TRX: device not ready, retrying");
    EXPECT_EQ(messages.logged.size(), 2u);
    EXPECT_TRUE(messages.shown.empty());
    clock.advance(1000);
    EXPECT_EQ(w.stbr1.panelText("PortIndication"), "open");
    EXPECT_EQ(w.stbr1.panelText("Settings2"), "Comm TRX, Port: 1 : 9600,n,8,1");
}

TEST_F(DovrelPort, ADeviceAwayAtTheUnloadOrInTheTrxManagerModeIsNotOpenedAgain) {
    for (const bool unload : {true, false}) {
        auto& w = load();  // mode 2, the port open
        port.breakLine();
        if (unload)
            w.Form_Unload();
        else
            w.modeMenu.entry(3)->click();  // TRX Manager: the port is not used
        // In both cases, 30 seconds after the device returns, the port must still be closed.
        port.deviceBack();
        clock.advance(30000);
        EXPECT_FALSE(port.portOpen()) << (unload ? "unload" : "TRX Manager mode");
        // In the TRX Manager case the window is unloaded here, so that it is torn down before the
        // reset.
        if (!unload)
            w.Form_Unload();
        window.reset();
    }
}

// A radio that answers every poll with what it said before changes nothing the window shows:
// no control moves, so the view has nothing to re-read (only the poll indicator flashes).
TEST_F(DovrelPort, AnAnswerThatRepeatsTheLastChangesNoControl) {
    struct Case {
        const char* mode;
        const char* answer;
    } cases[] = {
        {"2", "IF00014195000     +00000000002000000000;FA00014195000;FB00007050000;"},
        {"5", "IF001014195000+000000000000000000;FA014195000;FB007050000;FT0;"},
        {"11", "FA00014195000;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        writeIni(std::string("[Mode]\nTRXComm=") + c.mode + "\n");
        auto& w = load();
        port.setPortOpen(true);
        TransceiverPort& p = w.MSComm2;
        FrequencyPanel& panel = w.panel;
        // The watched set covers every text box, label and display of the port and the panel, plus
        // each published item.
        std::vector<const korvel::ui::Control*> shown = {
            &p.Text1,    &p.Text2,         &p.Text3,         &p.Text4,         &p.Text5,
            &p.Text6,    &p.Text7,         &p.Text8,         &p.Text9,         &p.Label1,
            &p.Label2,   &p.Label3,        &panel.Digital1,  &panel.Digital2,  &panel.frm1,
            &panel.frm3, &panel.Label7[0], &panel.Label7[1], &panel.Label8[0], &panel.Label8[1]};
        for (auto* item : panel.items())
            shown.push_back(item);
        // A snapshot of each control's version counter. A setter that stores an identical value
        // must leave the counter alone.
        auto versions = [&] {
            std::vector<std::uint64_t> v;
            for (const auto* control : shown)
                v.push_back(control->version());
            return v;
        };
        port.arrive(c.answer);
        const std::string transmit = panel.lbl6.caption();
        // A value other than "0" proves the first answer was parsed, so the repeats below really
        // are repeats.
        EXPECT_NE(transmit, "0");
        // Text3 holds the frequency of the last FA or FB reply: it passes through both.
        auto unchanged = [&](const std::vector<std::uint64_t>& before, bool lineBuffer) {
            const auto now = versions();
            for (std::size_t i = 0; i < shown.size(); ++i) {
                // Text3 is exempt because FA and FB both write it within one round. Text1 is
                // exempt only for the byte-by-byte feed, where partial lines pass through it.
                const bool moves = shown[i] == &p.Text3 || (lineBuffer && shown[i] == &p.Text1);
                if (!moves) {
                    EXPECT_EQ(now[i], before[i]) << shown[i]->name();
                }
            }
        };
        const auto before = versions();
        port.arrive(c.answer);
        unchanged(before, false);
        // Byte by byte as a line delivers it: only the line buffer moves, and comes back.
        for (const char byte : std::string(c.answer))
            port.arrive(std::string(1, byte));
        unchanged(before, true);
        // After the final ';' the line buffer is empty again.
        EXPECT_EQ(p.Text1.text(), "");
        EXPECT_EQ(panel.lbl6.caption(), transmit);
        w.Form_Unload();
        window.reset();
    }
}
