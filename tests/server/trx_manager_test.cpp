// The TRX Manager mode against a Marrowby on the in-memory link: the rows of the state, what
// is published, a server that goes away and comes back, and values that are no numbers.
#include <memory>

#include "dovrel_fixture.h"
#include "link/source.h"

using namespace dovrel;
namespace colors = korvel::ui::colors;
using korvel::link::ItemLabel;

namespace {

// The outer server: its own program on the bus, serving "Marrowby|LinkedFreq".
struct Marrowby {
    explicit Marrowby(korvel::link::MemoryBus& bus) : link(bus) {
        for (ItemLabel* item : {&selectorA, &selectorB, &flagC, &frequency1, &frequency2})
            source.addItem(*item);
        EXPECT_FALSE(source.start());
    }
    void set(const char* a, const char* b, const char* c, const char* f1, const char* f2) {
        selectorA.setCaption(a), selectorB.setCaption(b), flagC.setCaption(c);
        frequency1.setCaption(f1), frequency2.setCaption(f2);
    }
    korvel::link::MemoryTransport link;
    korvel::link::Source source{link, "Marrowby", "LinkedFreq"};
    ItemLabel selectorA{"SelectorA"}, selectorB{"SelectorB"}, flagC{"FlagC"};
    ItemLabel frequency1{"Frequency1"}, frequency2{"Frequency2"};
};

class DovrelTrxManager : public DovrelFixture {
  protected:
    frm_Dovrel& loadTrxManager() {
        writeIni("[Mode]\nTRXComm=3\n");
        return load();
    }
    void startMarrowby() { marrowby = std::make_unique<Marrowby>(bus); }
    std::unique_ptr<Marrowby> marrowby;
};

}  // namespace

TEST_F(DovrelTrxManager, RowsDecideDisplaysTransmitVfoAndPublishedItems) {
    struct Case {
        const char *a, *b, *c;
        const char *digital1, *digital2;
        bool transmitB;
    } cases[] = {
        {"0", "0", "5", "14.195000", " 7.050000", false},
        {"0", "1", "0", "14.195000", " 7.050000", true},
        {"0", "2", "0", "14.195000", " 7.050000", false},
        {"1", "0", "0", "14.195000", " 7.050000", true},
        {"1", "1", "1", "14.195000", " 7.050000", true},
        {"1", "1", "0", " 7.050000", "14.195000", false},
        {"1", "0", "1", " 7.050000", "14.195000", false},
        {"1", "2", "0", "14.195000", " 7.050000", true},
        {"1", "2", "1", "14.195000", " 7.050000", true},
    };
    auto& w = loadTrxManager();
    startMarrowby();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + c.b + c.c);
        marrowby->set(c.a, c.b, c.c, "14.195", "7.05");
        clock.advance(1000);
        EXPECT_EQ(w.panel.Digital1.text(), c.digital1);
        EXPECT_EQ(w.panel.Digital2.text(), c.digital2);
        const bool swapped = c.digital1[0] == ' ';
        const char* khz1 = swapped ? "7050" : "14195";
        const char* khz2 = swapped ? "14195" : "7050";
        EXPECT_EQ(item("lbl1"), khz1);
        EXPECT_EQ(item("lbl2"), khz2);
        EXPECT_EQ(w.MSComm2.Text2.text(), khz1);
        EXPECT_EQ(w.MSComm2.Text3.text(), khz2);
        EXPECT_EQ(item("lbl6"), c.transmitB ? khz2 : khz1);
        EXPECT_EQ(item("lbl3"), c.transmitB ? "" : "A");
        EXPECT_EQ(item("lbl4"), c.transmitB ? "B" : "");
        EXPECT_EQ(w.panel.frm1.caption(), c.transmitB ? "TX: VFO B" : "TX: VFO A");
        EXPECT_EQ(w.panel.Digital1.foreColor(), c.transmitB ? colors::green : colors::orange);
        EXPECT_EQ(w.panel.Digital2.foreColor(), c.transmitB ? colors::orange : colors::green);
        EXPECT_EQ(w.MSComm2.Text3.backColor(),
                  c.transmitB ? colors::yellow : colors::windowBackground);
        EXPECT_EQ(w.MSComm2.Text4.text(), c.a);
        EXPECT_EQ(w.MSComm2.Text5.text(), c.b);
    }
    EXPECT_EQ(w.stbr1.panelText("Settings2"), TrxManager::activeText);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DovrelTrxManager, ACombinationOutsideTheTableChangesNothingShown) {
    auto& w = loadTrxManager();
    startMarrowby();
    marrowby->set("1", "0", "2", "14.195", "7.05");
    clock.advance(1000);  // nothing matched yet: nothing to publish
    EXPECT_EQ(item("lbl6"), "0");
    EXPECT_EQ(w.panel.Digital1.text(), std::string(10, ' '));

    marrowby->set("0", "0", "0", "14.195", "7.05");
    clock.advance(1000);
    marrowby->set("1", "0", "2", "21.074", "28.4");
    clock.advance(1000);
    EXPECT_EQ(w.panel.Digital1.text(), "14.195000");
    EXPECT_EQ(item("lbl6"), "14195");
    EXPECT_EQ(w.stbr1.panelText("Settings2"), TrxManager::activeText);
}

TEST_F(DovrelTrxManager, ServerGoneOrNonsenseEndsTheTickAndSaysSo) {
    auto& w = loadTrxManager();
    EXPECT_EQ(w.stbr1.panelText("Settings2"), TrxManager::activeText);
    EXPECT_EQ(w.panel.Label8[0].caption(), "MHz");
    EXPECT_EQ(w.panel.Label8[1].left(), w.panel.Digital1.left() + 2000);
    EXPECT_FALSE(port.portOpen());

    clock.advance(1000);  // nobody serves Marrowby yet
    EXPECT_EQ(w.stbr1.panelText("Settings2"), TrxManager::noAnswerText);
    startMarrowby();
    marrowby->set("0", "0", "0", "14.195", "7.05");
    clock.advance(1000);
    EXPECT_EQ(item("lbl6"), "14195");
    EXPECT_EQ(w.stbr1.panelText("Settings2"), TrxManager::activeText);

    marrowby.reset();  // the server goes away: the displays keep their last texts
    clock.advance(1000);
    EXPECT_EQ(w.stbr1.panelText("Settings2"), TrxManager::noAnswerText);
    EXPECT_EQ(w.panel.Digital1.text(), "14.195000");
    EXPECT_EQ(item("lbl6"), "14195");

    startMarrowby();  // back again: the next tick reads it
    struct Case {
        const char *a, *f1, *status, *lbl6;
    } cases[] = {
        {"0", "3.5", TrxManager::activeText, "3500"},
        {"zero", "3.6", TrxManager::badStateText, "3500"},
        {"0", "3,6", TrxManager::badStateText, "3500"},  // a decimal comma is no number here
        {"0", "-3.6", TrxManager::badStateText, "3500"},
        {"0", "1e3", TrxManager::badStateText, "3500"},
        {"0", "", TrxManager::badStateText, "3500"},
        {"0", " 144.3 ", TrxManager::activeText, "144300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.f1);
        marrowby->set(c.a, "0", "0", c.f1, "7.05");
        clock.advance(1000);
        EXPECT_EQ(w.stbr1.panelText("Settings2"), c.status);
        EXPECT_EQ(item("lbl6"), c.lbl6);
    }
    EXPECT_EQ(w.panel.Digital1.text(), "44.300000");  // shown in nine characters
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DovrelTrxManager, OnlyModeThreeAsksMarrowby) {
    writeIni("[Mode]\nTRXComm=2\n");
    auto& w = load();
    startMarrowby();
    marrowby->set("0", "0", "0", "14.195", "7.05");
    EXPECT_FALSE(w.trxManager.Timer1.enabled());

    w.modeMenu.entry(3)->click();
    EXPECT_TRUE(w.trxManager.Timer1.enabled());
    EXPECT_FALSE(port.portOpen());
    clock.advance(1000);
    EXPECT_EQ(item("lbl6"), "14195");

    for (int mode : {6, 2}) {
        SCOPED_TRACE(mode);
        w.modeMenu.entry(3)->click();
        w.modeMenu.entry(mode)->click();
        EXPECT_FALSE(w.trxManager.Timer1.enabled());
        EXPECT_EQ(w.panel.Label8[0].caption(), "Hz");
        EXPECT_EQ(w.panel.Label8[0].left(), w.panel.Digital1.left() + w.panel.Digital1.width());
        marrowby->set("0", "0", "0", "21.074", "7.05");
        w.trxManager.showTrxManagerState();  // a tick in another mode does nothing
        EXPECT_NE(item("lbl6"), "21074");
    }
}

TEST(DovrelTrxManagerValues, MegahertzAreReadWithAPointOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"14.195", 14.195},       {"7.05", 7.05},
        {" 14 ", 14.0},           {".5", 0.5},
        {"99999.9", 99999.9},     {"14,195", std::nullopt},
        {"1.2.3", std::nullopt},  {".", std::nullopt},
        {"100000", std::nullopt}, {"+14", std::nullopt},
        {"inf", std::nullopt},    {"nan", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readMegahertz(c.text), c.value) << c.text;
}

// A Marrowby that owns its name but answers nothing: the tick sends its first request and the
// window goes on; while that chain has not ended, later ticks add no request. When Marrowby
// answers again, the state is read in the order A, B, C, then the frequencies, and the mode
// follows nothing (no change of Marrowby's reaches Dovrel).
TEST_F(DovrelTrxManager, ASilentMarrowbyCostsOneRequestAndNoTickWaits) {
    auto& w = loadTrxManager();
    startMarrowby();
    marrowby->set("0", "0", "0", "14.195", "7.05");
    bus.hang("Marrowby");
    clock.advance(1000);
    EXPECT_TRUE(w.trxManager.busy());
    EXPECT_EQ(bus.callsTo("Marrowby"), 1);
    clock.advance(5000);  // five ticks due, all skipped
    EXPECT_EQ(bus.callsTo("Marrowby"), 1);
    EXPECT_EQ(bus.unanswered(), 1);

    // Marrowby recovers; the stuck chain is given up with the mode.
    w.trxManager.stop();
    EXPECT_EQ(bus.unanswered(), 0);
    bus.hang("Marrowby", false);
    w.trxManager.activate();
    const int before = bus.callsTo("Marrowby");
    clock.advance(1000);
    EXPECT_EQ(bus.callsTo("Marrowby") - before, 5);
    EXPECT_FALSE(w.trxManager.busy());
    EXPECT_EQ(item("lbl6"), "14195");
    marrowby->frequency1.setCaption("21.300");  // not followed: nothing until the next tick
    EXPECT_EQ(item("lbl6"), "14195");
    clock.advance(1000);
    EXPECT_EQ(item("lbl6"), "21300");
}
