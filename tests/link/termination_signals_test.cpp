// The termination signals of a program: which one starts the unload, which are absorbed while
// it runs, which ends the program at once; and the same with real signals raised in the test
// process, where a signal that was not absorbed would end it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <csignal>
#include <vector>

#include "desktop/termination_signals.h"
#include "event_loop.h"

namespace korvel::desktop {
namespace {

using Outcome = SignalOutcome;

TEST(TerminationSignalRule, OnlyTheFirstSignalUnloadsAndOnlyASecondInterruptEndsAtOnce) {
    struct Case {
        std::vector<int> sent;
        std::vector<Outcome> outcomes;
    };
    const std::vector<Case> cases = {
        // A logout: SIGTERM and SIGHUP together, maybe twice over.
        {{SIGTERM, SIGHUP, SIGTERM, SIGHUP},
         {Outcome::Unload, Outcome::Absorb, Outcome::Absorb, Outcome::Absorb}},
        // Ctrl+C twice in a terminal.
        {{SIGINT, SIGINT}, {Outcome::Unload, Outcome::EndNow}},
        // One Ctrl+C after a logout's signals is not yet insisting; the next one is.
        {{SIGHUP, SIGTERM, SIGINT, SIGHUP, SIGINT},
         {Outcome::Unload, Outcome::Absorb, Outcome::Absorb, Outcome::Absorb, Outcome::EndNow}},
        {{SIGINT, SIGTERM, SIGHUP, SIGINT},
         {Outcome::Unload, Outcome::Absorb, Outcome::Absorb, Outcome::EndNow}},
    };
    for (const Case& c : cases) {
        TerminationState state;
        std::vector<Outcome> outcomes;
        for (int number : c.sent)
            outcomes.push_back(takeTerminationSignal(state, number));
        EXPECT_EQ(outcomes, c.outcomes) << "sequence starting with signal " << c.sent[0];
    }
}

TEST(TerminationSignals, ALogoutsSignalsTogetherRunTheUnloadOnceAndEndNothing) {
    int unloads = 0;
    TerminationSignals watcher([&] { ++unloads; });
    std::raise(SIGTERM);
    std::raise(SIGHUP);
    std::raise(SIGINT);
    std::raise(SIGTERM);
    EXPECT_TRUE(korvel::testing::processEventsUntil([&] { return unloads > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(unloads, 1);
}

TEST(TerminationSignalsDeathTest, ASecondInterruptEndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TerminationSignals watcher([] {});
            std::raise(SIGINT);
            std::raise(SIGINT);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}

}  // namespace
}  // namespace korvel::desktop

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
