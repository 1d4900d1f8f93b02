// The link's semantics, source and client sides over the in-memory transport.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/client_link.h"
#include "link/memory_transport.h"
#include "link/source.h"

namespace korvel::link {
namespace {

// A server with the items of the controller link: lbl1..lbl6 from "0", lbl7 taking pokes, and
// the execute commands "10" and "11" on lbl5.
struct Server {
    // Each of lbl1 to lbl6 starts at "0" and is added without the poke flag, so pokes to them are
    // refused; lbl7 alone is added with the flag set to true.
    explicit Server(MemoryBus& bus, std::string app = "Dovrel1")
        : transport(bus), source(transport, std::move(app), "Talk") {
        for (auto* label : {&lbl1, &lbl2, &lbl3, &lbl4, &lbl5, &lbl6}) {
            label->setCaption("0");
            source.addItem(*label);
        }
        lbl7.setCaption("Label7");
        source.addItem(lbl7, true);
        // Every command is recorded, known or not; only "10" and "11" change lbl5, to "5" and "7",
        // and a command that leaves lbl5 with the text it already holds changes nothing a client
        // sees.
        source.onExecute = [this](const std::string& command) {
            executed.push_back(command);
            if (command == "10")
                lbl5.setCaption("5");
            if (command == "11")
                lbl5.setCaption("7");
        };
    }
    MemoryTransport transport;
    ItemLabel lbl1{"lbl1"}, lbl2{"lbl2"}, lbl3{"lbl3"}, lbl4{"lbl4"}, lbl5{"lbl5"}, lbl6{"lbl6"},
        lbl7{"lbl7"};
    Source source;
    std::vector<std::string> executed;
};

// A client control with its link and a record of its change events.
struct Client {
    Client(Transport& transport, const std::string& item, const std::string& topic = "Dovrel1|Talk")
        : link(transport, label) {
        link.setLinkTopic(topic);
        link.setLinkItem(item);
        label.onChange = [this] { changes.push_back(label.text()); };
        link.onLinkNotify = [this] { ++notified; };
        link.onLinkClose = [this] { ++closed; };
    }
    ui::Label label{"client"};
    ClientLink link;
    std::vector<std::string> changes;
    int notified = 0;
    int closed = 0;
};

class LinkTest : public ::testing::Test {
  protected:
    MemoryBus bus;
    // Held by pointer so a test can destroy the source while its clients stay, and later build a
    // new one on the same bus.
    std::unique_ptr<Server> server = std::make_unique<Server>(bus);
    MemoryTransport clientSide{bus};
    // start, like the link calls, returns an empty result on success and an error with a kind on
    // failure, hence ASSERT_FALSE for success.
    void SetUp() override { ASSERT_FALSE(server->source.start()); }
};

TEST_F(LinkTest, ExecuteCommandsMoveTheGoItemAndEveryCommandIsAccepted) {
    Client go(clientSide, "lbl5");
    // Opening in automatic mode copies lbl5's current text into the label at once, which is the
    // first "0" in the recorded changes.
    ASSERT_FALSE(go.link.setLinkMode(mode::automatic));
    EXPECT_EQ(go.label.text(), "0");
    const struct {
        const char* command;
        const char* lbl5;
    } steps[] = {{"10", "5"},  {"11", "7"}, {"11", "7"}, {"1", "7"},
                 {"011", "7"}, {"", "7"},   {"10", "5"}, {"10 ", "5"}};
    for (const auto& step : steps) {
        EXPECT_FALSE(go.link.linkExecute(step.command)) << step.command;
        EXPECT_EQ(server->lbl5.text(), step.lbl5) << step.command;
        EXPECT_EQ(go.label.text(), step.lbl5) << step.command;
    }
    // Each real change reached the client once; repeats and unknown commands reached nobody.
    EXPECT_EQ(go.changes, (std::vector<std::string>{"0", "5", "7", "5"}));
    // All eight commands reach the source, including the empty one and those it does not know.
    EXPECT_EQ(server->executed.size(), std::size(steps));
}

TEST_F(LinkTest, AnUnchangedWriteIsNotAnnounced) {
    // The second write repeats the stored text, so only two announcements appear.
    server->lbl6.setCaption("14025");
    server->lbl6.setCaption("14025");
    server->lbl6.setCaption("14030");
    EXPECT_EQ(server->transport.announced, (std::vector<std::pair<std::string, std::string>>{
                                               {"lbl6", "14025"}, {"lbl6", "14030"}}));
}

TEST_F(LinkTest, ItemsNotOfferedAreRefusedForLinksRequestsAndPokes) {
    Client missing(clientSide, "lbl8");
    // A refused open leaves the mode at none and the link closed, so a later request fails as
    // NotOpen rather than NoSuchItem.
    auto failure = missing.link.setLinkMode(mode::automatic);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, ErrorKind::NoSuchItem);
    EXPECT_EQ(missing.link.linkMode(), mode::none);
    EXPECT_FALSE(missing.link.isOpen());
    EXPECT_EQ(missing.link.linkRequest()->kind, ErrorKind::NotOpen);

    std::string value;
    // A direct request through the transport is refused the same way as through the link.
    EXPECT_EQ(clientSide.request({"Dovrel1", "Talk"}, "lbl8", value)->kind, ErrorKind::NoSuchItem);
    // An offered item that takes no pokes refuses them and keeps its text.
    EXPECT_EQ(clientSide.poke({"Dovrel1", "Talk"}, "lbl6", "1")->kind, ErrorKind::NoSuchItem);
    EXPECT_EQ(server->lbl6.text(), "0");
}

TEST_F(LinkTest, NoSourceFailsAtOnceAndBadTopicsOrModesAreRefused) {
    const struct {
        const char* topic;
        int mode;
        ErrorKind kind;
    } cases[] = {
        {"Dovrel|Talk", mode::automatic, ErrorKind::NoSource},
        {"Dovrel1|Talk1", mode::notify, ErrorKind::NoSource},
        {"Dovrel1", mode::automatic, ErrorKind::BadTopic},
        {"Dovrel1|Talk", 2, ErrorKind::BadMode},
    };
    // Each case uses a fresh client; the first two name an application or topic nobody serves, the
    // third has no bar to split, and a refused open never delivers text, so the label records no
    // change.
    for (const auto& c : cases) {
        Client client(clientSide, "lbl6", c.topic);
        auto failure = client.link.setLinkMode(c.mode);
        ASSERT_TRUE(failure) << c.topic;
        EXPECT_EQ(failure->kind, c.kind) << c.topic;
        EXPECT_FALSE(client.link.isOpen());
        EXPECT_TRUE(client.changes.empty());
    }
}

TEST_F(LinkTest, NotifyLinksSignalWithoutTakingTheText) {
    Client notify(clientSide, "lbl6");
    notify.label.setCaption("old");
    notify.changes.clear();
    // In notify mode the open does not copy the item's text, so the label keeps "old"; the earlier
    // setCaption change was cleared from the record.
    ASSERT_FALSE(notify.link.setLinkMode(mode::notify));
    EXPECT_EQ(notify.label.text(), "old");
    server->lbl6.setCaption("14025");
    server->lbl1.setCaption("14025");  // another item: no signal
    // Only lbl6's change raises the signal; its text arrives only through the explicit request
    // below.
    EXPECT_EQ(notify.notified, 1);
    EXPECT_TRUE(notify.changes.empty());
    ASSERT_FALSE(notify.link.linkRequest());
    EXPECT_EQ(notify.label.text(), "14025");
}

TEST_F(LinkTest, ModeZeroClosesTheLink) {
    Client hot(clientSide, "lbl6");
    ASSERT_FALSE(hot.link.setLinkMode(mode::automatic));
    // Mode none closes the link, so later changes of lbl6 are not delivered and executes fail
    // before reaching the source.
    ASSERT_FALSE(hot.link.setLinkMode(mode::none));
    server->lbl6.setCaption("7050");
    EXPECT_EQ(hot.label.text(), "0");
    EXPECT_EQ(hot.link.linkExecute("11")->kind, ErrorKind::NotOpen);
    EXPECT_TRUE(server->executed.empty());
}

TEST_F(LinkTest, APokeIsStoredAndRelayedInOrder) {
    // The relay of the hotkey relay's window: lbl7's change fills lbl3, lbl1, lbl2, lbl6.
    server->lbl7.onChange = [s = server.get()] {
        s->lbl3.setCaption("1");
        s->lbl1.setCaption(s->lbl7.text());
        s->lbl2.setCaption(s->lbl7.text());
        s->lbl6.setCaption(s->lbl7.text());
    };
    Client poker(clientSide, "lbl7");
    ASSERT_FALSE(poker.link.setLinkMode(mode::automatic));
    EXPECT_EQ(poker.label.text(), "Label7");
    poker.label.setCaption("14025");
    ASSERT_FALSE(poker.link.linkPoke());
    poker.link.linkPoke();  // the same text again: nothing more
    using Changes = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(server->transport.announced, (Changes{{"lbl7", "14025"},
                                                    {"lbl3", "1"},
                                                    {"lbl1", "14025"},
                                                    {"lbl2", "14025"},
                                                    {"lbl6", "14025"}}));
}

TEST_F(LinkTest, ASourceThatGoesAwayClosesTheLinkAndSettingTheModeReopensIt) {
    Client hot(clientSide, "lbl6");
    ASSERT_FALSE(hot.link.setLinkMode(mode::automatic));
    // Destroying the source closes the open link once and raises onLinkClose, but the requested
    // mode stays automatic; reopening fails as NoSource until a source serves again.
    server.reset();
    EXPECT_EQ(hot.closed, 1);
    EXPECT_FALSE(hot.link.isOpen());
    EXPECT_EQ(hot.link.linkMode(), mode::automatic);
    EXPECT_EQ(hot.link.linkExecute("11")->kind, ErrorKind::NotOpen);
    EXPECT_EQ(hot.link.setLinkMode(mode::automatic)->kind, ErrorKind::NoSource);

    server = std::make_unique<Server>(bus);
    server->lbl6.setCaption("14195");
    // A new source does not revive the old link by itself.
    ASSERT_FALSE(server->source.start());
    EXPECT_EQ(hot.label.text(), "0");
    // Setting the mode again reopens the link and fetches the current text, after which new
    // changes flow as before.
    ASSERT_FALSE(hot.link.setLinkMode(mode::automatic));
    EXPECT_EQ(hot.label.text(), "14195");
    server->lbl6.setCaption("14200");
    EXPECT_EQ(hot.label.text(), "14200");
}

TEST_F(LinkTest, ASecondProgramCannotServeTheSameApplication) {
    // A second Server on the same bus with the default application name; its start fails as
    // NameTaken while the first keeps its name.
    Server second(bus);
    auto failure = second.source.start();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->kind, ErrorKind::NameTaken);
    // The first still serves.
    Client hot(clientSide, "lbl5");
    EXPECT_FALSE(hot.link.setLinkMode(mode::automatic));
}

TEST_F(LinkTest, ChangingTheItemOfAnOpenLinkFollowsTheNewItem) {
    server->lbl1.setCaption("7050");
    Client hot(clientSide, "lbl6");
    ASSERT_FALSE(hot.link.setLinkMode(mode::automatic));
    // Changing the item of an open link fetches the new item's text at once and stops updates from
    // the old item.
    ASSERT_FALSE(hot.link.setLinkItem("lbl1"));
    EXPECT_EQ(hot.label.text(), "7050");
    server->lbl6.setCaption("1");
    EXPECT_EQ(hot.label.text(), "7050");
    // An item that is not offered is refused and leaves the link closed.
    EXPECT_EQ(hot.link.setLinkItem("nothing")->kind, ErrorKind::NoSuchItem);
    EXPECT_FALSE(hot.link.isOpen());
}

TEST_F(LinkTest, TextBoxesLinkLikeLabels) {
    ui::TextBox box("Text1");
    // The link binds to a TextBox the same way as to a Label and updates its text on changes.
    ClientLink link(clientSide, box);
    link.setLinkTopic("Dovrel1|Talk");
    link.setLinkItem("lbl6");
    ASSERT_FALSE(link.setLinkMode(mode::automatic));
    server->lbl6.setCaption("14025");
    EXPECT_EQ(box.text(), "14025");
}

}  // namespace
}  // namespace korvel::link
