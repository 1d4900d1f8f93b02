// Dovrel3's window with the fake rig engine, the in-memory link, a memory settings store,
// recorded messages and the manual clock.
#include <gtest/gtest.h>

#include "clock/manual_clock.h"
#include "engine/rig_poller.h"
#include "fake_rig_engine.h"
#include "link/memory_transport.h"
#include "messages/messages.h"
#include "settings/settings_store.h"
#include "shell/form1.h"

namespace korvel::omnibridge {
namespace {

// Each test gets its own clock, messages, bus with a server and a client side, settings store and
// engine; the window is built only when load runs, so a test can seed the store and engine first.
class Form1Test : public ::testing::Test {
  protected:
    ManualClock clock;
    RecordingMessages messages;
    link::MemoryBus bus;
    link::MemoryTransport serverSide{bus};
    link::MemoryTransport clientSide{bus};
    MemorySettingsStore store;
    FakeRigEngine engine;
    std::unique_ptr<Form1> form;

    Form1& load() {
        // The version "1.2.3" passed here is what appears in the window caption, and Form_Load
        // starts the engine and publishes the link items.
        form = std::make_unique<Form1>(
            Form1::Services{clock, messages, serverSide, store, engine, "1.2.3"});
        form->Form_Load();
        return *form;
    }
    // What a link client reads for an item of "Dovrel|Talk" (a failure in <>).
    std::string item(const std::string& name) {
        std::string value;
        auto failure = clientSide.request({"Dovrel", "Talk"}, name, value);
        return failure ? "<" + failure->description + ">" : value;
    }
    std::string stored(const std::string& key) {
        return store.has("Dovrel", "Settings", key) ? store.get("Dovrel", "Settings", key)
                                                    : "<none>";
    }
};

TEST_F(Form1Test, StartsTheEngineOnRigOneThenRestoresTheWindow) {
    store.save("Dovrel", "Settings", "Form1_Left", "2500");
    store.save("Dovrel", "Settings", "Form1_Height", "abc");  // damaged: the design size stays
    engine.readings[0] = {RigState::NotResponding, "Rig not responding", 0, 0, RigMode::Unknown};
    auto& f = load();
    EXPECT_EQ(engine.starts, 1);
    // The engine is started once with rig one selected; Label8[1] shows rig one's status text and
    // rigHeld reports true.
    EXPECT_EQ(engine.selections, std::vector<int>{1});
    EXPECT_TRUE(f.rigHeld());
    EXPECT_EQ(f.Label8[1].caption(), "Rig not responding");
    EXPECT_EQ(f.window.caption(), "Dovrel Omni V 1.2.3");
    // Only Left was stored intact, so it is taken; the damaged Height and the absent Top and Width
    // keep the design values 1000, 3720 and 5400.
    EXPECT_EQ(f.window.left(), 2500);
    EXPECT_EQ(f.window.top(), 1000);
    EXPECT_EQ(f.window.width(), 3720);
    EXPECT_EQ(f.window.height(), 5400);
    // The displays are blanked and green after the first (empty) parameter update.
    for (auto* display : {&f.Digital1, &f.Digital2}) {
        EXPECT_EQ(display->text(), std::string(10, ' '));
        EXPECT_EQ(display->foreColor(), ui::colors::green);
    }
    for (std::size_t unit : {0u, 2u}) {
        EXPECT_EQ(f.Label8[unit].caption(), "MHz");
        // Label8[0] and Label8[2] hold the unit text, each placed 2000 to the right of Digital1's
        // left edge.
        EXPECT_EQ(f.Label8[unit].left(), f.Digital1.left() + 2000);
    }
    // Timer4 is left disabled after the load, with its interval set to 500.
    EXPECT_FALSE(f.Timer4.enabled());
    EXPECT_EQ(f.Timer4.interval(), 500);
    EXPECT_FALSE(f.linkFailure());
    EXPECT_EQ(item("lbl1"), "0");
    EXPECT_EQ(item("lbl5"), "0");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Form1Test, ParameterUpdatesFillDisplaysModeAndItems) {
    auto& f = load();
    struct Row {
        std::int64_t rx, tx;
        RigMode mode;
        const char *lbl1, *lbl2, *lbl6, *digital1, *digital2, *modeText;
    };
    // Applied in this order: a receive frequency below 1 kHz leaves the receive items as the
    // row before left them.
    const Row rows[] = {
        {14025370, 14025370, RigMode::USB, "14025", "14025", "14025", "14.025.370", "14.025.370",
         "USB"},
        {7100000, 0, RigMode::LSB, "07100", "00000", "07100", "07.100.000", "07.100.000", "LSB"},
        {144300000, 144300000, RigMode::Other, "144300", "144300", "144300", "44.300.000",
         "44.300.000", "Other"},
        {14025000, 14100000, RigMode::CW, "14025", "14100", "14100", "14.025.000", "14.100.000",
         "CW"},
        {500, 0, RigMode::Unknown, "14025", "00000", "00000", "14.025.000", "00.000.500", "Other"},
        {1830000, 1830000, RigMode::Other, "01830", "01830", "01830", "01.830.000", "01.830.000",
         "Other"},
    };
    // Traces: 7100000 Hz gives "07100", kHz padded to five digits; with a transmit of 0, lbl2
    // reads "00000" while lbl6 and Digital2 fall back to the receive frequency. 144300000 keeps
    // all digits in the items, but the display shows only "44.300.000". Unknown mode is shown as
    // "Other".
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rx);
        engine.reportOnLine(1, row.rx, row.tx, row.mode);
        EXPECT_EQ(item("lbl1"), row.lbl1);
        EXPECT_EQ(item("lbl2"), row.lbl2);
        EXPECT_EQ(item("lbl6"), row.lbl6);
        EXPECT_EQ(f.Digital1.text(), row.digital1);
        EXPECT_EQ(f.Digital2.text(), row.digital2);
        // Every update leaves the transmit display orange and the receive display green.
        EXPECT_EQ(f.Digital2.foreColor(), ui::colors::orange);
        EXPECT_EQ(f.Digital1.foreColor(), ui::colors::green);
        EXPECT_EQ(f.Label6.caption(), row.modeText);
    }
    EXPECT_EQ(f.Label8[1].caption(), "Rig on line");
    // lbl3 and lbl4 are not touched by parameter updates.
    EXPECT_EQ(item("lbl3"), "0");
    EXPECT_EQ(item("lbl4"), "0");
}

TEST_F(Form1Test, OnlyTheSelectedRigIsShown) {
    auto& f = load();
    engine.reportOnLine(1, 14025370, 14025370, RigMode::USB);
    // Rig two's report is kept by the engine but not shown while rig one is selected.
    engine.report(2, {RigState::PortNotAvailable, "Port not available: /dev/ttyUSB0", 7050000,
                      7050000, RigMode::LSB});
    EXPECT_EQ(f.Label8[1].caption(), "Rig on line");
    EXPECT_EQ(item("lbl6"), "14025");

    // Selecting rig two asks the engine for it and shows its kept reading at once, including lbl6
    // from its 7050000 Hz.
    f.Option2.click();
    EXPECT_EQ(f.selectedRig(), 2);
    EXPECT_EQ(engine.selections, (std::vector<int>{1, 2}));
    EXPECT_EQ(f.Label8[1].caption(), "Port not available: /dev/ttyUSB0");
    EXPECT_EQ(item("lbl6"), "07050");
    EXPECT_EQ(f.Label6.caption(), "LSB");

    // Rig one's later changes are ignored while rig two stays selected.
    engine.reportOnLine(1, 21074000, 21074000, RigMode::CW);
    EXPECT_EQ(item("lbl6"), "07050");
    EXPECT_EQ(f.Label8[1].caption(), "Port not available: /dev/ttyUSB0");

    // The setup opened is the selected rig's.
    f.mnu_Config.click();
    EXPECT_EQ(engine.setups, std::vector<int>{2});
}

TEST_F(Form1Test, ASplitNotReadableIsExplainedOnceAndTheReceiveFrequencyPublished) {
    auto& f = load();
    engine.reportOnLine(1, 14025370, 14025370, RigMode::USB);
    const RigReading split{RigState::OnLine, status::splitNotReadable, 14025370, 14025370,
                           RigMode::USB};
    // The split status shows a short caption with the longer explanation as tool tip, and the
    // receive frequency is still published.
    engine.report(1, split);
    EXPECT_EQ(f.Label8[1].caption(), "On line, split TX not read");
    EXPECT_EQ(f.Label8[1].toolTip(), status::splitNotReadableWhy);
    EXPECT_EQ(item("lbl6"), "14025");
    ASSERT_EQ(messages.logged.size(), 1u);
    EXPECT_NE(messages.logged[0].find("without switching its VFOs"), std::string::npos);
    f.Option1.click();  // shown again: not logged again
    EXPECT_EQ(messages.logged.size(), 1u);

    // A plain on-line reading clears the tool tip.
    engine.reportOnLine(1, 14025370, 14025370, RigMode::USB);
    EXPECT_EQ(f.Label8[1].toolTip(), "");
}

TEST_F(Form1Test, AnEngineThatCannotRunLeavesTheStartValues) {
    // A failed check is reported once, in a message of style 0, and the engine is never started or
    // used; clicks and reports after it reach nothing, and the items, displays and labels keep
    // their start values.
    engine.checkAnswer = {false, "Hamlib"};
    engine.readings[0] = {RigState::OnLine, "Rig on line", 14025370, 14025370, RigMode::USB};
    auto& f = load();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Hamlib is not installed or has a wrong version number");
    EXPECT_EQ(messages.shown[0].style, 0);
    EXPECT_EQ(engine.starts, 0);
    EXPECT_FALSE(f.engineHeld());

    f.Option2.click();
    f.mnu_Config.click();
    engine.reportOnLine(1, 7100000, 7100000, RigMode::LSB);
    EXPECT_TRUE(engine.selections.empty());
    EXPECT_TRUE(engine.setups.empty());
    for (const char* name : {"lbl1", "lbl2", "lbl5", "lbl6"})
        EXPECT_EQ(item(name), "0") << name;
    EXPECT_EQ(f.Digital1.text(), std::string(10, ' '));
    EXPECT_EQ(f.Label8[1].caption(), "");
    EXPECT_EQ(f.Label6.caption(), "");
    // The caption is set even when the engine cannot run.
    EXPECT_EQ(f.window.caption(), "Dovrel Omni V 1.2.3");
}

TEST_F(Form1Test, ExecuteCommandsMoveTheGoItem) {
    load();
    const link::Address talk{"Dovrel", "Talk"};
    // The same execute rules as in the link tests: only "10" and "11" move lbl5, and "1", empty
    // and "011" change nothing.
    const std::pair<const char*, const char*> steps[] = {
        {"10", "5"}, {"11", "7"}, {"11", "7"}, {"1", "7"}, {"", "7"}, {"011", "7"}, {"10", "5"}};
    for (const auto& [command, lbl5] : steps) {
        EXPECT_FALSE(clientSide.execute(talk, command)) << command;
        EXPECT_EQ(item("lbl5"), lbl5) << command;
    }
    std::string value;
    // A true result means failure: lbl6 takes no pokes and lbl7 is not offered by this window.
    EXPECT_TRUE(clientSide.poke(talk, "lbl6", "1"));
    EXPECT_TRUE(clientSide.request(talk, "lbl7", value));
}

TEST_F(Form1Test, CloseStopsTheEngineStoresThePositionAndWithdrawsTheTopic) {
    auto& f = load();
    int unloaded = 0;
    f.onUnloaded = [&] { ++unloaded; };
    // This moved geometry is what gets stored on close.
    f.window.movedByUser(1500, 1800, 4000, 6000);
    // Closing unloads once, stops the engine, releases the rig, stores the four values and
    // withdraws the topic, so a request for lbl5 fails afterwards.
    f.window.requestClose();
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(engine.stops, 1);
    EXPECT_FALSE(f.rigHeld());
    EXPECT_EQ(stored("Form1_Left"), "1500");
    EXPECT_EQ(stored("Form1_Top"), "1800");
    EXPECT_EQ(stored("Form1_Width"), "4000");
    EXPECT_EQ(stored("Form1_Height"), "6000");
    std::string value;
    EXPECT_TRUE(clientSide.request({"Dovrel", "Talk"}, "lbl5", value));
    // Exit and further close requests after the unload do nothing more.
    f.mnu_Exit.click();
    f.window.requestClose();
    EXPECT_EQ(unloaded, 1);
}

TEST_F(Form1Test, AMinimisedWindowKeepsTheStoredPositionAndExitUnloadsOnce) {
    store.save("Dovrel", "Settings", "Form1_Left", "700");
    auto& f = load();
    int unloaded = 0;
    f.onUnloaded = [&] { ++unloaded; };
    f.window.movedByUser(10, 20, 3720, 5400);
    // A minimised window does not store its geometry, so Left stays "700" and Top is never
    // written, though the moved position was 10, 20.
    f.window.setWindowState(ui::WindowState::Minimized);
    f.mnu_Exit.click();
    EXPECT_EQ(unloaded, 1);
    // At least one stop is required, not exactly one.
    EXPECT_GE(engine.stops, 1);
    EXPECT_EQ(stored("Form1_Left"), "700");
    EXPECT_EQ(stored("Form1_Top"), "<none>");
}

}  // namespace
}  // namespace korvel::omnibridge
