// One program of each kind on a private session bus: a second one raises the first one's
// window and gives up; a program that has ended its unload, is asked to close, or no longer
// answers and then ends, leaves the name to the next one; a title held by an ending program is waited
// for, one held by a running program is not taken.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTimer>

#include "desktop/dbus_title_service.h"
#include "desktop/single_instance.h"
#include "event_loop.h"
#include "link/bus_names.h"

namespace korvel::desktop {
namespace {

class SingleInstanceBusTest : public ::testing::Test {
  protected:
    QDBusConnection first = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "first");
    QDBusConnection second = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "second");
    QDBusConnection third = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "third");

    void SetUp() override {
        ASSERT_TRUE(first.isConnected());
        ASSERT_TRUE(second.isConnected());
        ASSERT_TRUE(third.isConnected());
    }
};

TEST_F(SingleInstanceBusTest, ASecondProgramOfAKindRaisesTheFirstAndGivesUp) {
    SingleInstance running(first);
    int raised = 0;
    running.onRaise = [&] { ++raised; };
    ASSERT_TRUE(running.claim("Korvel"));

    SingleInstance another(second, 200);
    EXPECT_FALSE(another.claim("Korvel"));
    testing::processEventsUntil([&] { return raised > 0; });
    EXPECT_EQ(raised, 1);
    // Another kind is another name.
    EXPECT_TRUE(another.claim("Dovrel"));

    // The first one's unload has ended: the next one of its kind starts.
    running.release();
    SingleInstance next(third, 200);
    EXPECT_TRUE(next.claim("Korvel"));
    EXPECT_EQ(raised, 1);
}

TEST_F(SingleInstanceBusTest, AProgramThatNoLongerAnswersIsWaitedForUntilItEnds) {
    // The name is owned by a program that serves no Raise: one busy with its unload.
    ASSERT_TRUE(link::BusNames::acquire(third, "korvel.instance.Dovrel"));
    QTimer::singleShot(300, [this] { link::BusNames::release(third, "korvel.instance.Dovrel"); });
    SingleInstance starting(second, 10000);
    EXPECT_TRUE(starting.claim("Dovrel"));
    starting.release();

    // One that never ends keeps the name: the new one gives up after its wait.
    ASSERT_TRUE(link::BusNames::acquire(third, "korvel.instance.Dovrel"));
    SingleInstance late(first, 200);
    EXPECT_FALSE(late.claim("Dovrel"));
    link::BusNames::release(third, "korvel.instance.Dovrel");
}

TEST_F(SingleInstanceBusTest, AProgramAskedToCloseIsWaitedForThoughItStillAnswers) {
    SingleInstance closing(first);
    int raised = 0;
    closing.onRaise = [&] { ++raised; };
    closing.ending = [] { return true; };  // its close has arrived, its unload not yet run
    ASSERT_TRUE(closing.claim("Dovrel"));
    QTimer::singleShot(300, [&closing] { closing.release(); });
    SingleInstance starting(second, 10000);
    EXPECT_TRUE(starting.claim("Dovrel"));
    QCoreApplication::processEvents();
    EXPECT_EQ(raised, 0);
}

TEST_F(SingleInstanceBusTest, ATitleIsWaitedForWhileItsHolderEndsAndNotTakenFromARunningOne) {
    DBusTitleService ending(first);
    ASSERT_TRUE(ending.claim("Dovrel"));
    QTimer::singleShot(300, [&ending] { ending.release(); });
    SingleInstance instance(second, 10000);
    DBusTitleService title(second);
    EXPECT_TRUE(instance.claimTitle(title, "Dovrel"));

    SingleInstance other(third, 200);
    DBusTitleService otherTitle(third);
    EXPECT_FALSE(other.claimTitle(otherTitle, "Dovrel"));
}

}  // namespace
}  // namespace korvel::desktop

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
