// The radio's reports of its changes in the text modes: switched on after every opening of the
// port while chosen, off from the menu, stored in Dovrel.ini; an unsolicited answer is shown at
// once, and the poll goes on beside it.
#include "dovrel_fixture.h"

using namespace dovrel;

using DovrelReports = DovrelFixture;

TEST_F(DovrelReports, SwitchedOnAfterEveryOpeningInThePolledTextModes) {
    struct Case {
        const char* mode;
        std::vector<std::string> atOpen;  // written when the port opens
    } cases[] = {
        {"2", {"AI2;"}},
        {"5", {"AI1;"}},
        {"1", {}},  // a logger's line: Dovrel only listens
        {"6", {}},  // CI-V: transceive frames need no command
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        writeIni(std::string("[Mode]\nTRXComm=") + c.mode + "\nRadioReports=1\n");
        port.clearWrites();
        auto& w = load();
        ASSERT_TRUE(port.portOpen());
        EXPECT_TRUE(w.modeMenu.mnuRadioReports.checked());
        EXPECT_EQ(port.writes(), c.atOpen);
        w.open_close.click();
        port.clearWrites();
        w.open_close.click();  // opened again: the radio may have been switched off between
        EXPECT_EQ(port.writes(), c.atOpen);
        w.Form_Unload();
        window.reset();
    }
}

TEST_F(DovrelReports, TheMenuEntrySwitchesTheRadioAndIsStored) {
    auto& w = load();  // mode 2, reports off by default
    EXPECT_FALSE(w.modeMenu.mnuRadioReports.checked());
    const auto& entries = w.modeMenu.mnuMode.children();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries.back(), &w.modeMenu.mnuRadioReports);
    EXPECT_EQ(entries.back()->caption(), "Radio reports changes");
    EXPECT_TRUE(entries[entries.size() - 2]->separator());
    EXPECT_TRUE(port.writes().empty());

    w.modeMenu.mnuRadioReports.click();
    EXPECT_TRUE(w.modeMenu.mnuRadioReports.checked());
    EXPECT_EQ(port.writes(), std::vector<std::string>{"AI2;"});
    EXPECT_EQ(ini().readText("Mode", "RadioReports", ""), "1");
    port.clearWrites();
    w.modeMenu.mnuRadioReports.click();
    EXPECT_FALSE(w.modeMenu.mnuRadioReports.checked());
    EXPECT_EQ(port.writes(), std::vector<std::string>{"AI0;"});
    EXPECT_EQ(ini().readText("Mode", "RadioReports", ""), "0");

    // Closed: nothing is sent; the choice still counts at the next opening.
    w.open_close.click();
    port.clearWrites();
    w.modeMenu.mnuRadioReports.click();
    EXPECT_TRUE(port.writes().empty());
    w.open_close.click();
    EXPECT_EQ(port.writes(), std::vector<std::string>{"AI2;"});
}

TEST_F(DovrelReports, AnUnsolicitedAnswerIsShownAtOnceAndThePollGoesOn) {
    writeIni("[Mode]\nTRXComm=2\nRadioReports=1\n");
    auto& w = load();
    port.clearWrites();
    // Between two polls the operator turns the knob: the radio's own IF answer is published
    // without waiting for the next poll.
    clock.advance(100);
    port.arrive("IF00007050000     +000000000020000000;");
    EXPECT_EQ(item("lbl6"), "07050");
    EXPECT_EQ(w.panel.Digital1.text(), "07.050.000");
    clock.advance(2900);
    EXPECT_EQ(port.writes(), (std::vector<std::string>{"IF;FA;FB;", "IF;FA;FB;", "IF;FA;FB;"}));
}
