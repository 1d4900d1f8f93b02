// The link keeper against servers that are missing, slow to come up or silent, on the manual
// clock and the in-memory link: when it starts a program, how often it tries, when it gives up.
#include <gtest/gtest.h>

#include "clock/manual_clock.h"
#include "desktop/desktop.h"
#include "following/link_keeper.h"
#include "link/memory_transport.h"
#include "link/source.h"

namespace korvel::controller {
namespace {

class Keeper : public ::testing::Test {
  protected:
    std::vector<bool> states;  // what the keeper reported, in order
    ManualClock clock;
    link::MemoryBus bus;
    link::MemoryTransport korvel{bus};
    desktop::FakeDesktop desktop;
    ui::Label lbl4{"lbl4"}, Label3{"Label3"};
    link::ClientLink lbl4Link{korvel, lbl4}, Label3Link{korvel, Label3};
    LinkKeeper keeper{korvel, desktop, clock, "Dovrel"};
    // The server: its own program on the bus.
    link::MemoryTransport server{bus};
    link::Source source{server, "Dovrel", "Talk"};
    link::ItemLabel lbl6{"lbl6"}, lbl5{"lbl5"};

    void SetUp() override {
        lbl6.setText("14195");
        lbl5.setText("5");
        source.addItem(lbl6);
        source.addItem(lbl5);
        lbl4Link.setLinkTopic("Dovrel|Talk");
        lbl4Link.setLinkItem("lbl6");
        Label3Link.setLinkTopic("Dovrel|Talk");
        Label3Link.setLinkItem("lbl5");
        keeper.add(lbl4Link);
        keeper.add(Label3Link);
    }
};

// A server that owns its name but never answers: it is not started again (its name is taken),
// it is tried every 2 s, and after 15 s the keeper gives up.
TEST_F(Keeper, ASilentServerIsTriedEveryTwoSecondsNeverStartedAgainAndGivenUp) {
    ASSERT_FALSE(source.start());
    bus.hang("Dovrel");
    keeper.connect("dovrel");
    EXPECT_EQ(bus.callsTo("Dovrel"), 1);
    EXPECT_FALSE(keeper.linked());
    std::vector<int> callsAt;
    for (int second = 1; second <= 20; ++second) {
        clock.advance(1000);
        callsAt.push_back(bus.callsTo("Dovrel"));
    }
    EXPECT_EQ(callsAt,
              (std::vector<int>{1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8, 8, 8, 8, 8}));
    EXPECT_EQ(keeper.attempts(), 8);
    EXPECT_TRUE(desktop.started.empty());
    EXPECT_EQ(bus.unanswered(), 0);  // the last unanswered attempt was let go
    clock.advance(60000);
    EXPECT_EQ(bus.callsTo("Dovrel"), 8);

    // Answering again and coming back on the bus: linked at once.
    bus.hang("Dovrel", false);
    source.stop();
    ASSERT_FALSE(source.start());
    EXPECT_TRUE(keeper.linked());
    EXPECT_TRUE(Label3Link.isOpen());
    EXPECT_EQ(lbl4.caption(), "14195");
}

// Nobody serves the name: the program is started once and tried every 250 ms while it comes
// up; a server that takes its name late is linked without a second start.
TEST_F(Keeper, AMissingServerIsStartedOnceAndLinkedAsItComesUp) {
    keeper.onLinkState = [&](bool linked) { states.push_back(linked); };
    keeper.connect("dovrel");
    EXPECT_EQ(desktop.started, (std::vector<std::string>{"dovrel"}));
    clock.advance(1000);
    EXPECT_EQ(keeper.attempts(), 5);
    ASSERT_FALSE(source.start());  // the watch links at once
    EXPECT_TRUE(keeper.linked());
    EXPECT_TRUE(Label3Link.isOpen());
    EXPECT_EQ(states.back(), true);
    clock.advance(20000);
    EXPECT_EQ(desktop.started.size(), 1u);
    EXPECT_EQ(keeper.attempts(), 6);
}

}  // namespace
}  // namespace korvel::controller
